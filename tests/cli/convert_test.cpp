// The conversion driven by hand-made parse results, so that its own errors,
// which no command line can reach, are pinned down too.
#include "yav/cli/convert.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "every_record.hpp"
#include "print_records.hpp"
#include "trait_promises.hpp"
#include "yav/argparse/declare.hpp"
#include "yav/argparse/help.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/render_fields.hpp"

namespace yav::cli {
namespace {

using argparse::ErrorKind;
using argparse::ParseResult;

// What a conversion failure says, as shown: the first line, after "error: ".
std::string detail(const argparse::Error& error) {
    const std::string text = error_text(error);
    // The prefix "error: " is seven characters long. substr takes a length, not an end position,
    // so the same seven are taken off the newline's index: with the newline at 27, the 20
    // characters from 7 to 26 are returned. Text without a newline would be returned to its end.
    return text.substr(7, text.find('\n') - 7);
}

// Each test gets its own root grammar and builds parse results from it by hand, so it can leave
// out values or choose names as it likes.
class Conversion : public testing::Test {
protected:
    const argparse::Command root = root_command();

    // The result knows which arguments are declared but holds no values, not even false for a
    // flag. A test must add whatever the conversion requires.
    [[nodiscard]] ParseResult result_for(const argparse::Command& command) const {
        return ParseResult(command.arguments());
    }
    // The lookup is dereferenced unchecked, so the name must be a subcommand of the root.
    [[nodiscard]] ParseResult result_for(std::string_view subcommand) const {
        return result_for(*root.find_subcommand(subcommand));
    }
    // The declared argument `id` of `subcommand`: values are added by it.
    [[nodiscard]] const argparse::Arg& arg(std::string_view subcommand, std::string_view id) const {
        // Neither lookup is checked: both the subcommand and the id must exist in the grammar.
        const auto declared = root.find_subcommand(subcommand)->arguments();
        return *std::ranges::find(declared, id, &argparse::Arg::id);
    }
    // The name is not checked against the grammar, which lets a test choose a subcommand that does
    // not exist.
    [[nodiscard]] ParseResult root_choosing(std::string_view name, ParseResult sub) const {
        ParseResult result = result_for(root);
        result.set_subcommand(name, std::move(sub));
        return result;
    }
};

TEST_F(Conversion, NoChosenSubcommandGivesACliWithoutCommand) {
    ParseResult result = result_for(root);
    auto cli = convert_cli(result);
    ASSERT_TRUE(cli);
    EXPECT_FALSE(cli.value().command);
}

TEST_F(Conversion, AnUnknownNameIsIgnoredAtTheRootButRefusedByTheCommandConversion) {
    // What the inner result holds does not matter here, since the name alone decides the outcome.
    ParseResult result = root_choosing("foobar", result_for(root));
    auto cli = convert_cli(result);
    ASSERT_TRUE(cli);
    EXPECT_FALSE(cli.value().command);

    // The same result is converted a second time: ignoring an unknown name at the root leaves the
    // choice in place, so it can still be refused here.
    auto command = convert_commands(result);
    ASSERT_FALSE(command);
    EXPECT_EQ(command.error().kind, ErrorKind::invalid_subcommand);
    EXPECT_EQ(command.error().conversion, argparse::ConversionFailure::unknown_subcommand);
    EXPECT_EQ(command.error().word, "foobar");
    EXPECT_EQ(detail(command.error()), "the subcommand 'foobar' wasn't recognized");
}

TEST_F(Conversion, NoChosenSubcommandIsAMissingSubcommand) {
    ParseResult result = result_for(root);
    auto command = convert_commands(result);
    ASSERT_FALSE(command);
    EXPECT_EQ(command.error().kind, ErrorKind::missing_subcommand);
    EXPECT_EQ(detail(command.error()), "a subcommand is required but one was not provided");
}

TEST_F(Conversion, LiveWithoutSubcommandPassesTheErrorUpUnchanged) {
    // The root accepts having no subcommand of its own, but once live is chosen the gap one level
    // down is an error, and it comes back through both outer conversions.
    ParseResult result = root_choosing("live", result_for("live"));
    auto cli = convert_cli(result);
    ASSERT_FALSE(cli);
    EXPECT_EQ(cli.error().kind, ErrorKind::missing_subcommand);
    EXPECT_EQ(detail(cli.error()), "a subcommand is required but one was not provided");
}

TEST_F(Conversion, TheFirstMissingFieldInDeclarationOrderIsReported) {
    ParseResult poll = result_for("poll");
    poll.add(arg("poll", "timeout"), "500");
    ParseResult result = root_choosing("poll", std::move(poll));
    auto command = convert_commands(result);
    ASSERT_FALSE(command);
    EXPECT_EQ(command.error().kind, ErrorKind::missing_required_argument);
    EXPECT_EQ(detail(command.error()), "the following required argument was not provided: id");
}

TEST_F(Conversion, OptionalFieldsStayAbsentAndListsEmpty) {
    ParseResult send = result_for("send");
    send.add(arg("send", "target"), "t");
    send.add(arg("send", "deferred"), "false");
    ParseResult send_root = root_choosing("send", std::move(send));
    auto command = convert_commands(send_root);
    ASSERT_TRUE(command);
    EXPECT_EQ(command.value(), Commands{Send{.target = "t"}});
    // The conversion consumed the result: the subcommand is taken out, so a
    // second conversion finds it missing.
    EXPECT_EQ(send_root.subcommand_name(), std::nullopt);
    auto again = convert_commands(send_root);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().kind, ErrorKind::missing_subcommand);

    ParseResult alarm = result_for("new-alarm");
    alarm.add(arg("new-alarm", "self_id"), "me");
    alarm.add(arg("new-alarm", "time_spec"), "5m");
    ParseResult alarm_root = root_choosing("new-alarm", std::move(alarm));
    auto alarm_command = convert_commands(alarm_root);
    ASSERT_TRUE(alarm_command);
    EXPECT_EQ(alarm_command.value(), (Commands{NewAlarm{.self_id = "me", .time_spec = "5m"}}));
}

TEST_F(Conversion, ABooleanIsRequiredLikeAnyPlainField) {
    ParseResult send = result_for("send");
    send.add(arg("send", "target"), "t");
    ParseResult result = root_choosing("send", std::move(send));
    auto command = convert_commands(result);
    ASSERT_FALSE(command);
    EXPECT_EQ(detail(command.error()), "the following required argument was not provided: deferred");
}

// A plain field: one value, never missing from a record, so a parse
// result without it cannot be converted.
template <class Declared>
inline constexpr bool is_plain_field =
    !argparse::is_nested<Declared> && !argparse::is_optional<typename Declared::type> &&
    !std::is_same_v<typename Declared::type, Strings>;

// Fills every plain field of `Record` but `skipped` with its type's sample
// word, as the parser stores it: every value type there is, by its trait.
template <class Record>
void fill_except(ParseResult& result, std::string_view skipped) {
    argparse::for_each_field<Record>([&](const auto& one) {
        using Declared = std::remove_cvref_t<decltype(one)>;
        if constexpr (is_plain_field<Declared>) {
            const argparse::Arg& declared = argparse::argument_of<Declared>();
            if (one.id != skipped) {
                result.add(declared, declared.type->sample);
            }
        }
    });
}

// How the grammar names an argument in a missing-value message: a
// positional and an option under its member's name by that name, an option
// the declaration renamed by its long name.
std::string named_in_grammar(const argparse::Arg& arg) {
    std::string dashed(arg.id);
    std::ranges::replace(dashed, '_', '-');
    return arg.kind != argparse::ArgKind::positional && arg.long_name != dashed ? std::string(arg.long_name)
                                                                                : std::string(arg.id);
}

// `leaf` as the result of the line that chooses each command of `path` in
// turn, from the root's first subcommand down to the record's.
ParseResult chosen_along(const argparse::Command& root, const std::vector<std::string>& path, ParseResult leaf) {
    std::vector<const argparse::Command*> commands{&root};
    for (const std::string& name : path) {
        commands.push_back(commands.back()->find_subcommand(name));
    }
    for (std::size_t depth = path.size() - 1; depth > 0; --depth) {
        ParseResult holder(commands[depth]->arguments());
        holder.set_subcommand(path[depth], std::move(leaf));
        leaf = std::move(holder);
    }
    ParseResult top(std::span<const argparse::Arg>{});
    top.set_subcommand(path.front(), std::move(leaf));
    return top;
}

// For each plain field of `Record`, the message a result without it gives
// (`messages`) and the one its argument in the grammar calls for (`expected`).
template <class Record>
void collect_missing_messages(const std::vector<std::string>& path, std::set<std::string>& messages,
                              std::set<std::string>& expected) {
    const argparse::Command root = root_command();
    const argparse::Command* command = &root;
    for (const std::string& name : path) {
        command = command->find_subcommand(name);
        ASSERT_NE(command, nullptr) << name;
    }
    argparse::for_each_field<Record>([&](const auto& one) {
        using Declared = std::remove_cvref_t<decltype(one)>;
        if constexpr (is_plain_field<Declared>) {
            ParseResult sub(command->arguments());
            fill_except<Record>(sub, one.id);
            ParseResult line = chosen_along(root, path, std::move(sub));
            auto converted = convert_commands(line).error();
            EXPECT_EQ(converted.kind, ErrorKind::missing_required_argument) << one.id;
            EXPECT_EQ(converted.conversion, argparse::ConversionFailure::missing_field) << one.id;
            messages.insert(detail(converted));
            expected.insert("the following required argument was not provided: " +
                            named_in_grammar(*std::ranges::find(command->arguments(), one.id, &argparse::Arg::id)));
            // With every plain field given, the record converts.
            ParseResult whole(command->arguments());
            fill_except<Record>(whole, {});
            ParseResult whole_line = chosen_along(root, path, std::move(whole));
            EXPECT_TRUE(static_cast<bool>(convert_commands(whole_line))) << argparse::subcommand_name<Record>;
        }
    });
}

// Every plain field of every record, whatever its value type and however
// deep its group: without it the conversion names it as the grammar does;
// with all of them it converts.
TEST_F(Conversion, EachRequiredFieldHasItsMissingArgumentMessage) {
    std::set<std::string> messages;
    std::set<std::string> expected;
    const auto each = [&]<class Record>(std::type_identity<Record> /*record*/, const std::vector<std::string>& path) {
        if constexpr (!every_record::holds_subcommands<Record>) {
            collect_missing_messages<Record>(path, messages, expected);
        }
    };
    every_record::for_each<Commands>(each);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(messages, expected);
}

// A record built as a caller builds one (`Doctor{}`) is the record its
// shortest command line parses into: every flag off, every optional value
// absent, every list empty, every default the declared one. Only the values
// the line must give (each its type's sample word) differ.
template <class Record>
void expect_blank_is_parsed(const std::vector<std::string>& path) {
    std::vector<std::string> words{"yav"};
    words.insert(words.end(), path.begin(), path.end());
    argparse::for_each_field<Record>([&](const auto& one) {
        using Declared = std::remove_cvref_t<decltype(one)>;
        if constexpr (!argparse::is_nested<Declared>) {
            const argparse::Arg& arg = argparse::argument_of<Declared>();
            if (arg.required) {
                if (arg.kind != argparse::ArgKind::positional) {
                    words.push_back("--" + std::string(arg.long_name));
                }
                words.emplace_back(arg.type->sample);
            }
        }
    });
    const auto parsed = parse_cli(words);
    ASSERT_TRUE(parsed && parsed->command) << testing::PrintToString(words);
    const auto* record = every_record::find<Record>(*parsed->command);
    ASSERT_NE(record, nullptr) << testing::PrintToString(words);
    const Record blank{};
    argparse::for_each_field<Record>([&](const auto& one) {
        using Declared = std::remove_cvref_t<decltype(one)>;
        if constexpr (!argparse::is_nested<Declared>) {
            const argparse::Arg& arg = argparse::argument_of<Declared>();
            if (!arg.required) {
                EXPECT_EQ(record->*Declared::member, blank.*Declared::member)
                    << argparse::subcommand_name<Record> << "." << one.id << ": as a caller builds it, and as parsed";
            } else {
                // What the line must give has no value of its own to fall back on.
                EXPECT_EQ(blank.*Declared::member, typename Declared::type{})
                    << argparse::subcommand_name<Record> << "." << one.id << ": a required value starts empty";
            }
        }
    });
}

// A record that holds subcommands (`Live`) is checked through each of them,
// however deep.
TEST(Records, EachBuiltBlankIsWhatItsShortestLineParsesInto) {
    std::size_t records = 0;
    const auto each = [&]<class Record>(std::type_identity<Record> /*record*/, const std::vector<std::string>& path) {
        if constexpr (!every_record::holds_subcommands<Record>) {
            expect_blank_is_parsed<Record>(path);
            ++records;
        }
    };
    every_record::for_each<Commands>(each);
    EXPECT_GT(records, std::variant_size_v<Commands>);
}

// Every value type a record's member holds, a type the definition declares
// included, keeps its trait's promises.
template <class Record>
void check_member_types(argparse::TraitPromises& promises) {
    argparse::for_each_field<Record>([&](const auto& one) {
        using Declared = std::remove_cvref_t<decltype(one)>;
        using T = typename Declared::type;
        if constexpr (argparse::HasValueTrait<T>) {
            promises.check<T>();
        } else if constexpr (argparse::holds_an_optional_word<T>) {
            promises.check<typename T::value_type>();
        }
    });
}
// The members of every record, as the compiler names them, are the fields
// its declaration names: what the fault of an undeclared member relies on.
template <class Record>
void expect_members_named(std::size_t& records) {
    std::multiset<std::string_view> fields;
    argparse::for_each_field<Record>([&](const auto& one) { fields.insert(one.id); });
    const auto names = argparse::member_names<Record>();
    EXPECT_EQ(std::multiset<std::string_view>(names.begin(), names.end()), fields) << argparse::subcommand_name<Record>;
    ++records;
}
TEST(Records, EveryMemberIsNamedAsItsFieldIs) {
    std::size_t records = 0;
    const auto each = [&]<class Record>(std::type_identity<Record> /*record*/,
                                        const std::vector<std::string>& /*path*/) {
        expect_members_named<Record>(records);
    };
    every_record::for_each<Commands>(each);
    EXPECT_GT(records, std::variant_size_v<Commands>);
}

TEST(Records, EveryValueTypeTheyHoldKeepsItsTraitsPromises) {
    argparse::TraitPromises promises;
    const auto each = [&]<class Record>(std::type_identity<Record> /*record*/,
                                        const std::vector<std::string>& /*path*/) {
        check_member_types<Record>(promises);
    };
    every_record::for_each<Commands>(each);
    // The flags' bool, text, paths and whole numbers at least.
    EXPECT_GE(promises.checked(), 4U);
}

TEST_F(Conversion, AConversionErrorIsShownWithTheRootUsage) {
    ParseResult result = result_for(root);
    auto command = convert_commands(result);
    ASSERT_FALSE(command);
    // The whole text is compared, which also pins the "error: " prefix and the line break that
    // detail relies on.
    EXPECT_EQ(error_text(command.error()),
              "error: a subcommand is required but one was not provided\n\n"
              "Usage: yav [COMMAND]\n\nFor more information, try 'yav --help'.\n");
}

using ConversionDeathTest = Conversion;

TEST_F(ConversionDeathTest, AResultDeclaredForAnotherCommandIsAProgrammingFault) {
    // `setup` reads "id", which `ring` does not declare.
    ParseResult result = root_choosing("setup", result_for("ring"));
    // Reading an undeclared id ends the process instead of returning an error, so the statement
    // runs in a child process and its error output is matched.
    EXPECT_DEATH(static_cast<void>(convert_commands(result)), "argument 'id' is not declared");
}

}  // namespace
}  // namespace yav::cli
