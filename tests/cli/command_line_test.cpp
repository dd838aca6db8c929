// command_line gives back a line that parses to an equal record: on every
// record the suite parses and on records holding awkward values.
#include "yav/cli/command_line.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "argument_vectors.hpp"
#include "every_record.hpp"
#include "print_records.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/render_fields.hpp"

namespace yav::cli {
namespace {

void expect_round_trip(const Commands& command) {
    const auto written = command_line(command);
    ASSERT_TRUE(written) << error_text(written.error());
    const std::vector<std::string>& line = written.value();
    const auto parsed = parse_cli(line);
    ASSERT_TRUE(parsed) << testing::PrintToString(line) << "\n" << error_text(parsed.error());
    ASSERT_TRUE(parsed.value().command) << testing::PrintToString(line);
    EXPECT_EQ(*parsed->command, command) << testing::PrintToString(line);
}

TEST(CommandLine, EveryRecordOfTheSuiteParsesBack) {
    std::size_t records = 0;
    for (const auto words : cli_parse::vectors::all) {
        const auto parsed = parse_cli(words);
        if (parsed && parsed.value().command) {
            expect_round_trip(*parsed.value().command);
            ++records;
        }
    }
    EXPECT_GT(records, 0U);
}

// Every record of every group, however deep: built blank, each required
// value its type's sample and each other value its type's sample too.
template <class Record>
Record sampled(bool every_field) {
    Record record{};
    argparse::for_each_field<Record>([&](const auto& one) {
        using Declared = std::remove_cvref_t<decltype(one)>;
        using T = typename Declared::type;
        if constexpr (argparse::HasValueTrait<T> && !std::is_same_v<T, bool>) {
            if (every_field || argparse::argument_of<Declared>().required) {
                record.*Declared::member =
                    argparse::ValueTrait<T>::read(argparse::argument_of<Declared>().type->sample);
            }
        } else if constexpr (argparse::is_optional<T>) {
            if (every_field) {
                record.*Declared::member = argparse::ValueTrait<typename T::value_type>::read(
                    argparse::value_type_of<typename T::value_type>.sample);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            record.*Declared::member = every_field;
        } else if constexpr (std::is_same_v<T, Strings>) {
            if (every_field) {
                record.*Declared::member = {"one", "-two"};
            }
        }
    });
    return record;
}

TEST(CommandLine, EveryRecordOfEveryGroupParsesBack) {
    std::size_t records = 0;
    const auto each = [&]<class Record>(std::type_identity<Record> /*record*/,
                                        const std::vector<std::string>& /*path*/) {
        if constexpr (!every_record::holds_subcommands<Record>) {
            for (const bool every_field : {false, true}) {
                expect_round_trip(every_record::wrapped<Commands>(sampled<Record>(every_field)));
            }
            ++records;
        }
    };
    every_record::for_each<Commands>(each);
    EXPECT_GT(records, std::variant_size_v<Commands>);
}

TEST(CommandLine, AwkwardValuesParseBack) {
    constexpr auto u64_max = std::numeric_limits<std::uint64_t>::max();
    constexpr auto u32_max = std::numeric_limits<std::uint32_t>::max();
    const std::vector<Commands> records{
        yav::cli::Setup{.id = "", .mode = ""},
        yav::cli::Setup{.id = "-x", .mode = "--"},
        yav::cli::Setup{.id = "setup", .mode = "-"},
        yav::cli::Setup{.id = " two words ", .mode = "a=b"},
        Send{.target = "--", .from = "-h", .reply_to = "-", .deferred = true},
        Send{.target = "t", .from = std::nullopt, .reply_to = "--deferred", .deferred = false},
        Send{.target = "t", .from = std::nullopt, .reply_to = "", .deferred = false},
        Poll{.id = "p", .mode = "listen", .timeout = 500},
        Poll{.id = "-p",
             .mode = "-",
             .setup = true,
             .live = true,
             .vevovi = true,
             .timeout = 0,
             .session_id = "-s",
             .pulse_interval = u64_max,
             .once = true},
        Stop{.id = "--all", .all = true},
        NewAlarm{.self_id = "-1", .time_spec = "--help", .message_file = "\xff-x", .message = {"-m", "--", "x"}},
        NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = "-", .message = {}},
        NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = std::nullopt, .message = {"plain", "-h"}},
        VevoviWrapper{.self_id = "s", .period = u64_max, .gen = u32_max, .session_name = "-0"},
        VevoviWrapper{.self_id = "s", .period = 0, .gen = 0, .session_name = ""},
        EchoCommune{.force = true, .forward_to_self = true, .session_uuid = "-", .self_id = "--", .vevovi_id = "help"},
        Live{live::Start{.id = "help", .period = 0}},
        Live{live::Signoff{.id = "a", .has_vevovi = "-b", .message = "-m"}},
        Live{live::AmendSignoff{.self_id = "-q", .message = {"--help", "-h", "--"}}},
        Live{live::ContextSave{.self_id = "x", .summary = {}}},
        Live{live::Fork{.src = "-", .new_id = "--period", .period = u64_max}},
        Live{live::PickSpec{.resolve = "-"}},
        Live{live::List{}},
        Whoami{},
    };
    for (const Commands& record : records) {
        expect_round_trip(record);
    }
}

TEST(CommandLine, UsesCanonicalNamesLongOptionsAndDashesOnlyWhenNeeded) {
    EXPECT_EQ(command_line(Send{.target = "t", .from = "f", .reply_to = "r", .deferred = true}).value(),
              (std::vector<std::string>{"yav", "send", "--reply-to=r", "--deferred", "t", "f"}));
    EXPECT_EQ(command_line(Live{live::VevoviDownload{.self_id = "-s"}}).value(),
              (std::vector<std::string>{"yav", "live", "vevovi-download", "--", "-s"}));
    EXPECT_EQ(command_line(Poll{.id = "p", .mode = "listen", .vevovi = true, .timeout = 500}).value(),
              (std::vector<std::string>{"yav", "poll", "--psyche", "p", "listen"}));
}

// parse_cli takes the words in whatever form they come.
TEST(CommandLine, ParsesFromAnyRangeOfWordsAndFromArgcArgv) {
    const Commands expected = Send{.target = "t", .deferred = true};
    const std::vector<std::string> strings{"yav", "send", "--deferred", "t"};
    const std::array<const char*, 4> pointers{"yav", "send", "--deferred", "t"};
    EXPECT_EQ(*parse_cli(strings).value().command, expected);
    EXPECT_EQ(*parse_cli(pointers).value().command, expected);
    EXPECT_EQ(*parse_cli(static_cast<int>(pointers.size()), pointers.data()).value().command, expected);
    // No words at all, not even the program's name, is an empty line: help.
    for (const int none : {0, -1}) {
        const auto empty = parse_cli(none, pointers.data());
        ASSERT_FALSE(empty);
        EXPECT_EQ(empty.error().kind, argparse::ErrorKind::display_help_on_empty);
    }
}

// Which ranges parse_cli takes as words: anything whose words view as text
// and outlive the call; not a range that builds each word as a new string
// (its views would dangle), nor a string itself (a range of characters).
namespace word_ranges {
// Words made as they are read, each as a `Word`.
template <class Word>
struct MadeWords {
    struct Iterator {
        using iterator_concept = std::input_iterator_tag;
        using value_type = Word;
        using difference_type = std::ptrdiff_t;
        const std::string* at = nullptr;
        Word operator*() const { return Word(*at); }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++at;
            return was;
        }
        bool operator==(const Iterator&) const = default;
    };
    std::vector<std::string> words;
    [[nodiscard]] Iterator begin() const { return {words.data()}; }
    [[nodiscard]] Iterator end() const { return {words.data() + words.size()}; }
};
static_assert(word_range<std::vector<std::string>>);
static_assert(word_range<std::array<const char*, 2>>);
static_assert(word_range<std::vector<std::string_view>>);
static_assert(word_range<MadeWords<std::string_view>>);
static_assert(!word_range<MadeWords<std::string>>);
static_assert(!word_range<std::string>);
static_assert(!word_range<std::vector<int>>);
}  // namespace word_ranges

// A record no line can carry is refused, naming the command and the field,
// rather than written as words that parse to another record: exec would cut
// "main\0evil" to "main".
TEST(CommandLine, RefusesAValueNoWordCanCarryNamingTheField) {
    using namespace std::string_literals;
    struct Case {
        Commands record;
        argparse::ErrorKind kind;
        std::string command;
        std::string argument;
        std::string word;
    };
    const std::vector<Case> cases{
        {VevoviWrapper{.self_id = "s", .period = 1, .gen = 2, .session_name = "main\0evil"s},
         argparse::ErrorKind::invalid_value, "yav _vevovi-wrapper", "<SESSION_NAME>", "main\0evil"s},
        {Send{.target = "t", .reply_to = "\0"s}, argparse::ErrorKind::invalid_value, "yav send",
         "--reply-to <REPLY_TO>", "\0"s},
        {Live{live::AmendSignoff{.self_id = "q", .message = {"fine", "a\0b"s}}}, argparse::ErrorKind::invalid_value,
         "yav live amend-signoff", "[MESSAGE]...", "a\0b"s},
        {NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = argparse::Path("f\0"s)},
         argparse::ErrorKind::invalid_value, "yav new-alarm", "--message-file <MESSAGE_FILE>", "f\0"s},
        {NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = argparse::Path("")},
         argparse::ErrorKind::invalid_value, "yav new-alarm", "--message-file <MESSAGE_FILE>", ""},
        {Live{live::Start{.id = "\xFF"}}, argparse::ErrorKind::invalid_utf8, "yav live start", "<ID>", "\xFF"},
    };
    for (const Case& one : cases) {
        const auto written = command_line(one.record);
        ASSERT_FALSE(written) << debug_string(one.record);
        const argparse::Error& error = written.error();
        EXPECT_EQ(error.kind, one.kind) << debug_string(one.record);
        EXPECT_EQ(error.command_name(), one.command);
        ASSERT_EQ(error.arguments.size(), 1U);
        EXPECT_EQ(argparse::display_name(*error.arguments.front().arg), one.argument);
        EXPECT_EQ(error.word, one.word);
        EXPECT_NE(error_text(error).find(one.argument), std::string::npos) << error_text(error);
    }
    // A path's bytes need not be UTF-8: any non-empty path without NUL passes.
    expect_round_trip(NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = argparse::Path("\xFF")});
}

}  // namespace
}  // namespace yav::cli
