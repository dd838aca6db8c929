// The record style on a grammar of the test's own: any program's records
// become its grammar, parse into its own record, render, are written back
// to their words, and run with the front end's conventions.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"
#include "yav/argparse/record_command_line.hpp"
#include "yav/argparse/record_conversion.hpp"
#include "yav/argparse/record_grammar.hpp"
#include "yav/argparse/record_rendering.hpp"
#include "yav/argparse/run.hpp"

namespace records_test {

using yav::argparse::declared_default;
using yav::argparse::of;
using yav::argparse::Strings;

struct Fetch {
    std::string url{};
    std::uint64_t retries = declared_default<&Fetch::retries>();
    bool quiet = false;
    Strings headers{};
    bool operator==(const Fetch&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("fetch", "Fetch a page", d.positional(of<&Fetch::url>),
                            d.option(of<&Fetch::retries>).with_default("3"), d.option(of<&Fetch::quiet>),
                            d.positional(of<&Fetch::headers>));
    }
};

namespace cache {
struct Clear {
    std::optional<std::string> older_than{};
    bool operator==(const Clear&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("clear", "Clear it", d.option(of<&Clear::older_than>));
    }
};
using Commands = std::variant<Clear>;
}  // namespace cache

struct Cache {
    cache::Commands command;
    bool operator==(const Cache&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("cache", "The cache", d.subcommands(of<&Cache::command>)).subcommand_required();
    }
};

using Commands = std::variant<Fetch, Cache>;

// A root with an option of its own beside the chosen subcommand.
struct Web {
    bool verbose = false;
    std::optional<Commands> command{};
    bool operator==(const Web&) const = default;
    static consteval auto declare(auto d) {
        return d.subcommand("my-web", "Fetch pages", d.option(of<&Web::verbose>), d.subcommands(of<&Web::command>))
            .version("2.1");
    }
};

using yav::argparse::grammar_of;

yav::argparse::Result<Web> parsed(std::vector<std::string_view> words) {
    return yav::argparse::parse_record<Web>(grammar_of<Web>, words);
}

// Each line gives the program its own record, the root's option and the
// nested group's included; a line choosing nothing leaves the command empty.
TEST(Records, EachLineParsesIntoTheProgramsOwnRecord) {
    const struct {
        std::vector<std::string_view> words;
        Web record;
    } cases[] = {
        {{"my-web"}, Web{}},
        {{"my-web", "--verbose"}, Web{.verbose = true}},
        {{"my-web", "fetch", "u"}, Web{.command = Fetch{.url = "u"}}},
        {{"my-web", "--verbose", "fetch", "u", "--retries", "0", "--quiet", "a", "--b"},
         Web{.verbose = true, .command = Fetch{.url = "u", .retries = 0, .quiet = true, .headers = {"a", "--b"}}}},
        {{"my-web", "cache", "clear"}, Web{.command = Cache{cache::Clear{}}}},
        {{"my-web", "cache", "clear", "--older-than", "1d"}, Web{.command = Cache{cache::Clear{.older_than = "1d"}}}},
    };
    for (const auto& line : cases) {
        const auto got = parsed(line.words);
        ASSERT_TRUE(got) << line.words.size()
                         << " words: " << yav::argparse::render_error(got.error(), grammar_of<Web>);
        EXPECT_EQ(got.value(), line.record) << yav::argparse::debug_string(got.value());
    }
}

TEST(Records, AFaultOfTheLineIsTheErrorNamingIt) {
    const auto missing = parsed({"my-web", "fetch"});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, yav::argparse::ErrorKind::missing_required_argument);
    const auto refused = parsed({"my-web", "fetch", "u", "--retries", "-1"});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().word, "-1");
    const auto version = parsed({"my-web", "--version"});
    ASSERT_FALSE(version);
    EXPECT_EQ(yav::argparse::render_error(version.error(), grammar_of<Web>), "my-web 2.1\n");
}

// Converting a result by hand: a name none of the optional's alternatives
// has leaves it empty, as no name does; the variant itself refuses it.
TEST(Records, AnOptionalSubcommandIsEmptyUnlessOneOfItsOwnWasChosen) {
    const yav::argparse::Command& root = grammar_of<Web>;
    for (const std::string_view name : {"fetch-not", "help", ""}) {
        const std::array<std::string_view, 1> program{"my-web"};
        auto whole = yav::argparse::parse(root, program);
        ASSERT_TRUE(whole);
        yav::argparse::ParseResult& result = whole.value();
        result.set_subcommand(name, yav::argparse::ParseResult(std::span<const yav::argparse::Arg>{}));
        const auto web = yav::argparse::convert_record<Web>(result, root);
        ASSERT_TRUE(web) << name;
        EXPECT_FALSE(web.value().command) << name;
        const yav::argparse::Command* const path[] = {&root};
        const auto chosen = yav::argparse::convert_chosen<Commands>(result, path);
        ASSERT_FALSE(chosen) << name;
        EXPECT_EQ(chosen.error().conversion, yav::argparse::ConversionFailure::unknown_subcommand) << name;
    }
}

TEST(Records, ARecordRendersOnOneLineWithItsFieldsInOrder) {
    const Web web{.verbose = true, .command = Fetch{.url = "a\"b", .headers = {"x"}}};
    EXPECT_EQ(
        yav::argparse::debug_string(web),
        R"(Web { verbose: true, command: Some(Fetch { url: "a\"b", retries: 3, quiet: false, headers: ["x"] }) })");
    EXPECT_EQ(yav::argparse::debug_string(Web{}), "Web { verbose: false, command: None }");
    EXPECT_EQ(yav::argparse::debug_string(Cache{cache::Clear{}}), "Cache { command: Clear { older_than: None } }");
}

// Written back, a record gives the words that parse into it again; a
// default is left out, and a positional that reads as an option follows --.
TEST(Records, ARecordWrittenBackParsesIntoItself) {
    const struct {
        Web record;
        std::vector<std::string> words;
    } cases[] = {
        {Web{}, {"my-web"}},
        {Web{.verbose = true}, {"my-web", "--verbose"}},
        {Web{.command = Fetch{.url = "u"}}, {"my-web", "fetch", "u"}},
        {Web{.verbose = true, .command = Fetch{.url = "-u", .retries = 0, .headers = {"-h"}}},
         {"my-web", "--verbose", "fetch", "--retries=0", "--", "-u", "-h"}},
        {Web{.command = Cache{cache::Clear{.older_than = ""}}}, {"my-web", "cache", "clear", "--older-than="}},
    };
    for (const auto& line : cases) {
        const auto words = yav::argparse::command_line_of(grammar_of<Web>, line.record);
        ASSERT_TRUE(words) << yav::argparse::debug_string(line.record);
        EXPECT_EQ(words.value(), line.words) << yav::argparse::debug_string(line.record);
        const std::vector<std::string_view> views(words.value().begin(), words.value().end());
        const auto again = parsed(views);
        ASSERT_TRUE(again) << yav::argparse::debug_string(line.record);
        EXPECT_EQ(again.value(), line.record);
    }
    const auto refused = yav::argparse::command_line_of(grammar_of<Web>, Web{.command = Fetch{.url = {"a\0b", 3}}});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().refusal, yav::argparse::Refusal::nul_byte);
}

// The names a program's front end derives from its root's name.
TEST(Records, TheCompletionVariableAndTheOutOfMemoryLineComeFromTheName) {
    constexpr const auto& asking = yav::argparse::completion_variable_of<Web>;
    EXPECT_EQ(std::string_view(asking.data(), asking.size()), std::string_view("MY_WEB_COMPLETE\0", 16));
    constexpr const auto& said = yav::argparse::out_of_memory_line<Web>;
    EXPECT_EQ(std::string_view(said.data(), said.size()), "my-web: out of memory\n");
}

// A record built blank starts with its declared defaults, as its shortest
// line parses.
TEST(Records, ADeclaredDefaultIsTheBlankRecordsValue) {
    EXPECT_EQ(Fetch{}.retries, 3U);
    const auto shortest = parsed({"my-web", "fetch", "u"});
    ASSERT_TRUE(shortest);
    EXPECT_EQ(shortest.value().command, Commands(Fetch{.url = "u"}));
}

// The variables a run reads, unset while a test runs one, and set back.
class Unset {
public:
    explicit Unset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {  // NOLINT(concurrency-mt-unsafe): tests are single-threaded
            saved_ = value;
        }
        unsetenv(name);  // NOLINT(concurrency-mt-unsafe)
    }
    Unset(const Unset&) = delete;
    Unset& operator=(const Unset&) = delete;
    Unset(Unset&&) = delete;
    Unset& operator=(Unset&&) = delete;
    ~Unset() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);  // NOLINT(concurrency-mt-unsafe)
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// What a run writes to stdout and stderr, and its status.
struct Ran {
    int status;
    std::string out;
    std::string err;
};
std::string drained(int fd) {
    std::string text;
    std::array<char, 512> chunk{};
    for (ssize_t got = 0; (got = read(fd, chunk.data(), chunk.size())) > 0;) {
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}
// Each text is far less than a pipe holds, so it is read after the run.
template <class Act>
Ran ran(std::vector<const char*> argv, const Act& act) {
    // Plain text, and no completion asked for, whatever the test's own environment.
    const Unset force("CLICOLOR_FORCE");
    const Unset asking("MY_WEB_COMPLETE");
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    EXPECT_EQ(pipe(out.data()), 0);
    EXPECT_EQ(pipe(err.data()), 0);
    const int saved_out = dup(STDOUT_FILENO);
    const int saved_err = dup(STDERR_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[1]);
    close(err[1]);
    const int status = yav::argparse::run<Web>(static_cast<int>(argv.size()), argv.data(), act);
    dup2(saved_out, STDOUT_FILENO);
    dup2(saved_err, STDERR_FILENO);
    close(saved_out);
    close(saved_err);
    return {status, drained(out[0]), drained(err[0])};
}

TEST(Records, ARunHandsTheRecordOnOrAnswersAsTheFrontEndDoes) {
    std::optional<Web> seen;
    const auto act = [&seen](const Web& web) {
        seen = web;
        return 5;
    };
    const Ran fetched = ran({"my-web", "fetch", "u"}, act);
    EXPECT_EQ(fetched.status, 5);
    EXPECT_EQ(seen, (Web{.command = Fetch{.url = "u"}}));
    EXPECT_EQ(fetched.out + fetched.err, "");

    seen.reset();
    const Ran version = ran({"my-web", "-V"}, act);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "my-web 2.1\n");
    EXPECT_FALSE(seen);

    const Ran misspelt = ran({"my-web", "fetch", "u", "--quite"}, act);
    EXPECT_EQ(misspelt.status, 2);
    EXPECT_EQ(misspelt.out, "");
    EXPECT_NE(misspelt.err.find("tip: a similar argument exists: '--quiet'"), std::string::npos) << misspelt.err;
    EXPECT_FALSE(seen);

    // Nothing chosen: nothing to do, so the help, on stderr.
    const Ran nothing = ran({"my-web", "--verbose"}, act);
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err.substr(0, nothing.err.find('\n')), "Fetch pages");
    EXPECT_FALSE(seen);
}

// An act that throws ends the run with status 1 and one line; the
// program's own new-handler is back after the run, whatever the act did.
void program_new_handler() {}

TEST(Records, AnActThatThrowsEndsTheRunWithOneLine) {
    std::set_new_handler(program_new_handler);
    const Ran out_of_memory = ran({"my-web", "fetch", "u"}, [](const Web&) -> int { throw std::bad_alloc(); });
    EXPECT_EQ(out_of_memory.status, 1);
    EXPECT_EQ(out_of_memory.err, "my-web: out of memory\n");
    EXPECT_EQ(std::get_new_handler(), &program_new_handler);
    const Ran failed =
        ran({"my-web", "fetch", "u"}, [](const Web&) -> int { throw std::runtime_error("no \x1b[2J page"); });
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "my-web: no \\u{1b}[2J page\n");
    EXPECT_EQ(std::get_new_handler(), &program_new_handler);
    std::set_new_handler(nullptr);
}

}  // namespace records_test
