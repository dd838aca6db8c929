// What users see for bad input: each line gives its record, or an error that
// exits 2 and names the argument at fault.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "print_records.hpp"
#include "tip_lines.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/render_fields.hpp"

namespace yav::cli {
namespace {

// A line after "yav", and the record it parses into, or "error: <kind>"
// with what the error's message must name.
struct BadInput {
    // Overload resolution on the second argument picks the row's kind: a command record converts
    // to Commands and lands here, a string literal goes to the other constructor. The third
    // argument is ignored, so that both kinds of row have three columns; expected and named stay
    // empty.
    BadInput(std::vector<std::string> typed, Commands record, std::string_view /*nothing named*/)
        : words(std::move(typed)), parsed(std::move(record)) {}
    // Leaves parsed empty, which is how the test knows that this line must fail.
    BadInput(std::vector<std::string> typed, std::string_view error, std::string_view name)
        : words(std::move(typed)), expected(error), named(name) {}

    std::vector<std::string> words;
    // Set exactly when the line must parse. The test branches on the outcome and then checks this,
    // so a line that parses when it should fail is caught, and so is the reverse.
    std::optional<Commands> parsed;
    // The literal "error: " followed by the kind's name, compared whole.
    std::string expected;
    // A substring to look for in the message. An empty one would be found in any message, so error
    // rows must give some text here.
    std::string named;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadInput. PrintToString escapes unprintable bytes, which keeps a word such as "a\xff" readable
// in a failure report.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << testing::PrintToString(input.words);
}

class BadInputs : public testing::TestWithParam<BadInput> {};

// Parses the row's words once and takes one of two paths: a parsed line is compared with the whole
// expected record, a refused one by kind, exit code, opening words and the text it must name.
TEST_P(BadInputs, GiveARecordOrAClearError) {
    const BadInput& input = GetParam();
    // The views point into the row's own strings, so empty words and malformed bytes reach
    // parse_cli as they were written. The program name goes first, as it does in argv.
    std::vector<std::string_view> args{"yav"};
    args.insert(args.end(), input.words.begin(), input.words.end());
    const auto outcome = parse_cli(args);
    if (outcome) {
        ASSERT_TRUE(input.parsed) << debug_string(*outcome.value().command);
        ASSERT_TRUE(outcome.value().command);
        EXPECT_EQ(*outcome.value().command, *input.parsed);
        return;
    }
    // Past the return above the line was refused, so a row that holds a record fails here, with
    // the error's text to show why.
    ASSERT_FALSE(input.parsed) << error_text(outcome.error());
    const argparse::Error& error = outcome.error();
    // Rebuilds the row's form from the kind: a kind named InvalidUtf8 gives "error: InvalidUtf8".
    EXPECT_EQ("error: " + std::string(argparse::kind_name(error.kind)), input.expected) << error_text(error);
    EXPECT_EQ(error.exit_code(), 2);
    EXPECT_TRUE(error_text(error).starts_with("error: ")) << error_text(error);
    EXPECT_NE(error_text(error).find(input.named), std::string::npos) << error_text(error);
}

// The same bad bytes give different errors by where they stand. The surrogate \xed\xa0\x80 is an
// unknown argument after pick-spec, which has no place for it, but invalid UTF-8 where
// context-save takes it as part of [SUMMARY]. "1\xff" is refused for its encoding, not as a bad
// number. The last row's record is written as two adjacent literals, which join into the same
// three bytes as the word typed.
INSTANTIATE_TEST_SUITE_P(
    Utf8, BadInputs,
    testing::Values(BadInput{{"setup", "a\xff"}, "error: InvalidUtf8", "<ID>"},
                    BadInput{{"live", "pulse-wait", "1\xff"}, "error: InvalidUtf8", "<SECONDS>"},
                    BadInput{{"poll", "x", "--session-id", "\xc3("}, "error: InvalidUtf8", "--session-id <SESSION_ID>"},
                    // Where a subcommand is expected, or past the last positional: what it is, escaped.
                    BadInput{{"\xff"}, "error: InvalidSubcommand", "unrecognized subcommand '\\xff'"},
                    BadInput{{"live", "st\xe2\x82"}, "error: InvalidSubcommand", "'st\\xe2\\x82'"},
                    BadInput{{"live", "\xff"}, "error: InvalidSubcommand", "unrecognized subcommand '\\xff'"},
                    BadInput{{"live", "pick-spec", "\xed\xa0\x80"},
                             "error: UnknownArgument",
                             "unexpected argument '\\xed\\xa0\\x80' found"},
                    BadInput{{"live", "context-save", "s", "ok", "\xed\xa0\x80"}, "error: InvalidUtf8", "[SUMMARY]..."},
                    // a path keeps its bytes
                    BadInput{{"new-alarm", "me", "5m", "--message-file", "b\xff\xfe"},
                             NewAlarm{.self_id = "me",
                                      .time_spec = "5m",
                                      .message_file = "b\xff"
                                                      "\xfe"},
                             ""}));

// An empty word is no subcommand and no path, yet it is accepted as an id or a --reply-to value. A
// lone "-" is an ordinary word, not an option. A line feed stays raw in the record, as in "a\nb",
// and is escaped only when an error quotes it.
INSTANTIATE_TEST_SUITE_P(
    Words, BadInputs,
    testing::Values(BadInput{{""}, "error: InvalidSubcommand", "''"}, BadInput{{"setup", ""}, Setup{}, ""},
                    BadInput{{"-"}, "error: InvalidSubcommand", "'-'"}, BadInput{{"setup", "-"}, Setup{.id = "-"}, ""},
                    BadInput{{"send", "t", "--reply-to", ""}, Send{.target = "t", .reply_to = ""}, ""},
                    BadInput{{"new-alarm", "me", "5m", "--message-file", ""},
                             "error: InvalidValue",
                             "--message-file <MESSAGE_FILE>"},
                    BadInput{{"setup", "a\nb"}, Setup{.id = "a\nb"}, ""},
                    BadInput{{"setup\n"}, "error: InvalidSubcommand", "'setup\\n'"}));

// Edges of the two integer ranges and of the number's spelling. "007" reads as 7 and "+0" as 0,
// which is why that record leaves gen out, but "-0" is refused even after "--". A bare "-1" is
// taken for an option and is an unknown argument; after "--" it reaches <GEN> and is an invalid
// value. The expected text "found\n\nUsage" runs straight from the error into the usage, so a tip
// printed between them would fail the row.
INSTANTIATE_TEST_SUITE_P(
    Numbers, BadInputs,
    testing::Values(
        BadInput{{"live", "pulse-wait", "007"}, Live{live::PulseWait{.seconds = 7U}}, ""},
        BadInput{{"live", "pulse-wait", "+"}, "error: InvalidValue", "<SECONDS>"},
        BadInput{{"live", "pulse-wait", "--", "-0"}, "error: InvalidValue", "<SECONDS>"},
        BadInput{{"live", "pulse-wait", " 1"}, "error: InvalidValue", "<SECONDS>"},
        BadInput{{"live", "pulse-wait", "1 "}, "error: InvalidValue", "<SECONDS>"},
        BadInput{{"live", "pulse-wait", "0x10"}, "error: InvalidValue", "<SECONDS>"},
        BadInput{{"live", "pulse-wait", "18446744073709551615"},
                 Live{live::PulseWait{.seconds = 18446744073709551615ULL}},
                 ""},
        BadInput{{"live", "pulse-wait", "18446744073709551616"}, "error: InvalidValue", "<SECONDS>"},
        BadInput{{"poll", "x", "--timeout=99999999999999999999999"}, "error: InvalidValue", "--timeout <TIMEOUT>"},
        BadInput{{"_vevovi-wrapper", "s", "1", "4294967295", "m"},
                 VevoviWrapper{.self_id = "s", .period = 1U, .gen = 4294967295U, .session_name = "m"},
                 ""},
        BadInput{{"_vevovi-wrapper", "s", "1", "4294967296", "m"}, "error: InvalidValue", "<GEN>"},
        BadInput{{"_vevovi-wrapper", "s", "1", "+0", "m"},
                 VevoviWrapper{.self_id = "s", .period = 1U, .session_name = "m"},
                 ""},
        BadInput{{"_vevovi-wrapper", "--", "s", "1", "-0", "m"}, "error: InvalidValue", "<GEN>"},
        BadInput{{"_vevovi-wrapper", "s", "600", "--", "-0", "main"},
                 "error: InvalidValue",
                 "'-0' for '<GEN>': expected a whole number from 0 to 4294967295"},
        BadInput{{"live", "pulse-wait", "12s"},
                 "error: InvalidValue",
                 "'12s' for '<SECONDS>': expected a whole number from 0 to 18446744073709551615"},
        // No tip to pass it after "--": no number can start with '-'.
        BadInput{{"live", "pulse-wait", "-1"}, "error: UnknownArgument", "unexpected argument '-1' found\n\nUsage"},
        BadInput{{"send", "-x"}, "error: UnknownArgument", "tip: to pass '-x' as a value, use '-- -x'"},
        BadInput{{"_vevovi-wrapper", "--", "s", "1", "-1", "m"}, "error: InvalidValue", "<GEN>"},
        BadInput{{"_vevovi-wrapper", "s", "1", "9223372036854775808", "m"}, "error: InvalidValue", "<GEN>"}));

// Each tip of yav's proposes a line (tip_lines.hpp makes it as a user would
// from what the tip shows); that line parses, ends with help, or fails only
// for the reason the case names. No tip is given where its line would fail.
struct TipLine {
    std::vector<std::string_view> words;  // after "yav"
    argparse::Tip tip;
    // One entry per proposal, in the order they are made; empty when the tip proposes no line.
    std::vector<std::string_view> proposed;  // how each proposed line ends: "parses" or the error kind
};

void PrintTo(const TipLine& line, std::ostream* out) {
    *out << testing::PrintToString(line.words);
}

class TipLines : public testing::TestWithParam<TipLine> {};

// Works in two rounds: the first parse must fail with the expected tip, then each line proposed
// from that error is parsed in turn and its ending compared with the row.
TEST_P(TipLines, ProposeLinesThatWork) {
    const TipLine& line = GetParam();
    std::vector<std::string_view> words{"yav"};
    words.insert(words.end(), line.words.begin(), line.words.end());
    const auto outcome = parse_cli(words);
    ASSERT_FALSE(outcome);
    const std::string message = error_text(outcome.error());
    EXPECT_EQ(outcome.error().tip, line.tip) << message;
    const auto proposals = argparse::tips::proposals(words, outcome.error());
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(proposals.size(), line.proposed.size()) << message;
    for (std::size_t index = 0; index < proposals.size(); ++index) {
        const argparse::tips::Proposal& proposal = proposals[index];
        // Ties the proposal to what the user reads: its text has to stand in the message between
        // single quotes.
        EXPECT_NE(message.find("'" + proposal.shown + "'"), std::string::npos) << proposal.shown << "\n" << message;
        // Views into proposal.line, which outlives them. The line is passed as it is, since it
        // already begins with the program name.
        const std::vector<std::string_view> mended(proposal.line.begin(), proposal.line.end());
        const auto again = parse_cli(mended);
        // Help comes back on the error side of the outcome, so a proposal that ends in help is
        // matched by its kind: the second one for "li" gives "DisplayHelpOnEmpty", not "parses".
        EXPECT_EQ(again ? "parses" : argparse::kind_name(again.error().kind), line.proposed[index])
            << testing::PrintToString(proposal.line) << "\n"
            << message;
    }
}

using argparse::Tip;
// Several rows work as pairs. "live signoff a1 -m -x" gets the tip to attach the value, while the
// same line without a1 gets none, as mending the option would still leave it failing. "send -x"
// gets a tip and "send -x f extra" does not. Adding --help to a line whose value is refused does
// not bring a tip back.
INSTANTIATE_TEST_SUITE_P(
    Tips, TipLines,
    testing::Values(TipLine{{"stup", "x"}, Tip::similar_names, {"parses"}},
                    TipLine{{"li"}, Tip::similar_names, {"parses", "DisplayHelpOnEmpty"}},
                    TipLine{{"poll", "x", "--sesion-id", "1"}, Tip::similar_names, {"parses"}},
                    TipLine{{"send", "t", "--reply-to", "-x"}, Tip::value_after_equals, {"parses"}},
                    TipLine{{"live", "signoff", "a1", "-m", "-x"}, Tip::value_after_equals, {"parses"}},
                    TipLine{{"new-alarm", "me", "5m", "--message-file", "-f"}, Tip::value_after_equals, {"parses"}},
                    TipLine{{"send", "-x"}, Tip::value_after_dashes, {"parses"}},
                    TipLine{{"new-alarm", "me", "5m", "-x", "y"}, Tip::value_after_dashes, {"parses"}},
                    TipLine{{"--", "setup", "x"}, Tip::subcommand_before_dashes, {"parses"}},
                    TipLine{{"--deferred", "send", "a", "b"}, Tip::option_of_subcommand, {"parses"}},
                    TipLine{{"live", "--period", "5", "start", "a"}, Tip::option_of_subcommand, {"parses"}},
                    TipLine{{"-m", "bye", "live", "signoff", "a"}, Tip::option_of_subcommand, {"parses"}},
                    TipLine{{"--deferred"}, Tip::option_of_subcommands, {}},
                    TipLine{{"--deferred", "plugin-session-start"}, Tip::option_of_subcommands, {}},
                    // the word's type refuses it, or the rest of the line fails
                    TipLine{{"live", "start", "w", "--period", "-5"}, Tip::none, {}},
                    TipLine{{"poll", "x", "--timeout", "-1"}, Tip::none, {}},
                    TipLine{{"poll", "x", "--timeout", "-1", "--help"}, Tip::none, {}},
                    TipLine{{"live", "start", "w", "--period", "-5", "--help"}, Tip::none, {}},
                    TipLine{{"_vevovi-wrapper", "s", "-1", "--help"}, Tip::none, {}},
                    TipLine{{"live", "pulse-wait", "-1"}, Tip::none, {}},
                    TipLine{{"live", "signoff", "-m", "-x"}, Tip::none, {}},
                    TipLine{{"live", "start", "--bogus", "--help"}, Tip::none, {}},
                    TipLine{{"send", "-x", "f", "extra"}, Tip::none, {}}));

// Every place an error quotes a user's word, with each class of character the
// escaping treats differently: the word appears escaped, and nothing that
// could steer a terminal (C0 and C1 controls, bidirectional controls) reaches
// the message raw.
TEST(ErrorQuoting, EveryPlaceEscapesEveryClass) {
    struct Place {
        const char* what;
        std::vector<std::string> before;  // words before the quoted one
        std::string prefix;               // glued to the front of the word
        bool names_one_letter = false;    // the error names only the first letter
    };
    // The words before the quoted one lead the parser to a particular error, and the prefix steers
    // it further: "--x" makes an unknown long option, while "-" after --message-file makes the
    // value look like an option.
    const Place places[] = {
        {"unrecognized subcommand", {}, ""},
        {"unrecognized live subcommand", {"live"}, ""},
        {"unknown long option", {"list"}, "--x"},
        {"unknown short option", {"list"}, "-", true},
        {"unexpected argument", {"whoami"}, ""},
        {"invalid value", {"live", "pulse-wait"}, ""},
        // A path takes any bytes, so the tip to attach the word is given
        // for every class.
        {"value for an option", {"new-alarm", "me", "5m", "--message-file"}, "-"},
        {"unexpected value", {"list"}, "--online="},
    };
    struct Class {
        const char* what;
        std::string raw;
        std::string escaped;
        std::string first_escaped;  // the first character alone
    };
    const Class classes[] = {
        {"ESC", "\x1b[2J", "\\u{1b}[2J", "\\u{1b}"},
        {"C1 CSI",
         "\xC2\x9B"
         "2J",
         "\\u{9b}2J", "\\u{9b}"},
        {"right-to-left override",
         "\xE2\x80\xAE"  // NOLINT(misc-misleading-bidirectional): the override under test
         "z",
         "\\u{202e}z", "\\u{202e}"},
        {"line feed", "\nz", "\\nz", "\\n"},
        {"backslash", "\\u{1b}", "\\\\u{1b}", "\\\\"},
        {"invalid byte", "\xFFz", "\\xffz", "\\xff"},
    };
    // Eight places by six classes, 48 lines in all.
    for (const Place& place : places) {
        for (const Class& character : classes) {
            std::vector<std::string> words = place.before;
            // The "q" puts a plain letter before the character under test and gives the search
            // below a fixed start: ESC as a long option is typed "--xq", ESC, "[2J". Where only
            // the first letter is named there is no "q", so that the character itself is that
            // letter.
            words.push_back(place.prefix + (place.names_one_letter ? "" : "q") + character.raw);
            std::vector<std::string_view> args{"yav"};
            args.insert(args.end(), words.begin(), words.end());
            const auto outcome = parse_cli(args);
            ASSERT_FALSE(outcome) << place.what << " / " << character.what;
            const std::string message = error_text(outcome.error());
            const std::string context = std::string(place.what) + " / " + character.what + ":\n" + message;
            const std::string named =
                place.names_one_letter ? "'-" + character.first_escaped + "'" : "q" + character.escaped + "'";
            EXPECT_NE(message.find(named), std::string::npos) << context;
            // The raw bytes are looked for whatever the class. Line feed is not among them, since
            // a message has line breaks of its own; the search for the escaped name covers it.
            EXPECT_EQ(message.find('\x1b'), std::string::npos) << context;
            EXPECT_EQ(message.find("\xC2\x9B"), std::string::npos) << context;
            EXPECT_EQ(message.find("\xE2\x80\xAE"), std::string::npos)  // NOLINT(misc-misleading-bidirectional)
                << context;
            EXPECT_EQ(message.find('\xFF'), std::string::npos) << context;
        }
    }
}

TEST(LongInput, AMebibyteWordIsKept) {
    // 2 to the power 20, or 1,048,576 letters.
    const std::string word(std::size_t{1} << 20, 'w');
    const auto outcome = parse_cli({"yav", "setup", word});
    ASSERT_TRUE(outcome);
    const auto* setup = std::get_if<yav::cli::Setup>(&*outcome.value().command);
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->id, word);
}

// The words are distinct numbers, so comparing the two lists shows a lost, repeated or swapped
// word.
TEST(LongInput, AHundredThousandTrailingWordsAreKeptInOrder) {
    std::vector<std::string> numbered;
    numbered.reserve(100'000);
    for (int i = 0; i < 100'000; ++i) {
        numbered.push_back(std::to_string(i));
    }
    // Taken only once numbered is complete: the views point into its strings, and adding more
    // could move them.
    std::vector<std::string_view> args{"yav", "live", "amend-signoff", "q"};
    args.insert(args.end(), numbered.begin(), numbered.end());
    const auto outcome = parse_cli(args);
    ASSERT_TRUE(outcome);
    const auto& live = std::get<Live>(*outcome.value().command);
    // The variable live does not hide the namespace here, because a name before "::" is looked up
    // among namespaces and types only.
    const auto& amend = std::get<live::AmendSignoff>(live.command);
    EXPECT_EQ(amend.message, numbered);
}

TEST(LongInput, AHundredThousandUnknownWordsEndAtTheFirst) {
    std::vector<std::string_view> args{"yav", "whoami"};
    // The size counts the two words already there, so 100,000 copies of "extra" are added.
    args.resize(100'002, "extra");
    const auto outcome = parse_cli(args);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().kind, argparse::ErrorKind::unknown_argument);
    // The bound shows that the message does not grow with the line: quoting every extra word would
    // take at least 500,000 bytes.
    EXPECT_LT(error_text(outcome.error()).size(), 200U);
}

}  // namespace
}  // namespace yav::cli
