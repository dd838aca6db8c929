// The answer each shell reads back: how bash's typed words are read, and
// how each candidate is written so that the shell takes it as exactly that
// word, with nothing raw that could steer a terminal.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shell_module.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/shells/bash.hpp"
#include "yav/argparse/shells/nushell.hpp"

namespace yav::argparse {
namespace {

std::string answer(std::string_view shell_name, std::string_view text, std::string_view description = {},
                   std::string_view typed = {}) {
    const std::array candidates{Candidate{std::string(text), std::string(description), CandidateKind::value}};
    return render_candidates(candidates, shell(shell_name), typed);
}

TEST(ReadBashWord, QuotesAndEscapesAreRemovedAndNothingIsExpanded) {
    const struct {
        std::string_view typed;
        std::string_view value;
        std::size_t replaced;
        BashQuote open;
    } rows[] = {
        {"", "", 0, BashQuote::none},
        {"plain", "plain", 0, BashQuote::none},
        {R"(a\;b\ c)", "a;b c", 0, BashQuote::none},
        {"'it''s'", "its", 0, BashQuote::none},
        {R"("a\"b\$c\d")", R"(a"b$c\d)", 0, BashQuote::none},
        {R"($'a\nb\x41\101\u00e9\'\q')", "a\nbAA\xc3\xa9'\\q", 0, BashQuote::none},
        {R"($'\x4g\1012\U0010FFFF\xz')",
         "\x04g\x41"
         "2\xf4\x8f\xbf\xbf\\xz",
         0, BashQuote::none},
        // \cX is the control key with X, as bash reads it: each end of the
        // letters, lower case alike, '?' as DEL, and a backslash (doubled or
        // not) as one character, after which the next is read as itself.
        {R"($'\cA\cZ\ca\cz\c?\c[')", "\x01\x1a\x01\x1a\x7f\x1b", 0, BashQuote::none},
        {R"($'\c\\n\c\n')", "\x1cn\x1cn", 0, BashQuote::none},
        {"$\"x\"", "x", 0, BashQuote::none},
        {"$HOME/~$(x)`y`", "$HOME/~$(x)`y`", 0, BashQuote::none},
        // Readline replaces after an unquoted '=' or ':', or after the quote still open.
        {"--file=a:b", "--file=a:b", 9, BashQuote::none},
        {"'--file=a", "--file=a", 1, BashQuote::single},
        {"--file='a b", "--file=a b", 8, BashQuote::single},
        {"x\"y", "xy", 2, BashQuote::double_},
        {"$'a\\n", "a\n", 2, BashQuote::dollar_single},
        {"ab\\", "ab", 0, BashQuote::backslash},
        {"a\\\nb", "ab", 0, BashQuote::none},
    };
    for (const auto& row : rows) {
        const BashWord word = read_bash_word(row.typed);
        EXPECT_EQ(word.value, row.value) << row.typed;
        EXPECT_EQ(word.replaced, row.replaced) << row.typed;
        EXPECT_EQ(word.open, row.open) << row.typed;
    }
}

// Readline's pieces of the line, joined where they touch, as bash passes
// the words; the word under the cursor ends at the cursor.
TEST(JoinBashPieces, PiecesThatTouchMakeOneWord) {
    using Words = std::vector<std::string_view>;
    const struct {
        std::string_view line;
        Words pieces;
        Words words;
    } rows[] = {
        {"", {}, {}},
        {"yav", {"yav"}, {"yav"}},
        {"yav send ", {"yav", "send", ""}, {"yav", "send", ""}},
        {"yav send t --from=x", {"yav", "send", "t", "--from", "=", "x"}, {"yav", "send", "t", "--from=x"}},
        {"yav send t --from=", {"yav", "send", "t", "--from", "="}, {"yav", "send", "t", "--from="}},
        {"yav  a:b:c\t=", {"yav", "a", ":", "b", ":", "c\t", "="}, {"yav", "a:b:c\t="}},
        {"yav a = b", {"yav", "a", "=", "b"}, {"yav", "a", "=", "b"}},
        {"  yav\t\nsend", {"yav", "send"}, {"yav", "send"}},
        {"yav 'a b'", {"yav", "'a b'"}, {"yav", "'a b'"}},
        // The cursor inside a word: its pieces go up to the cursor only.
        {"yav sen", {"yav", "send"}, {"yav", "sen"}},
        {"yav a", {"yav", "a", "=", "b"}, {"yav", "a"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(join_bash_pieces(row.line, row.pieces), row.words) << row.line;
    }
}

TEST(ReadNushellWord, QuotesAndEscapesAreRemovedAndNothingIsExpanded) {
    const struct {
        std::string_view typed;
        std::string_view value;
    } rows[] = {
        {"", ""},
        {"plain", "plain"},
        {"'it''s'", "its"},
        {R"('a\nb')", R"(a\nb)"},
        // NOLINTBEGIN(misc-misleading-bidirectional): under test
        {R"("a\"b\\c\nd\te\u{1b}f\u{202e}\q")",
         "a\"b\\c\nd\te\x1b"
         "f\xe2\x80\xae\\q"},
        // NOLINTEND(misc-misleading-bidirectional)
        {R"("\u{110000}\u{d800}\u{")", R"(\u{110000}\u{d800}\u{)"},
        // One to six hex digits: the ends of the range and past them.
        {R"("\u{41}\u{10FFFF}\u{0000041}\u{}\u{4g}")", "A\xf4\x8f\xbf\xbf\\u{0000041}\\u{}\\u{4g}"},
        {"`a b`", "a b"},
        {"--file=\"my file\"", "--file=my file"},
        {"~/$HOME$(x)", "~/$HOME$(x)"},
        // A quote still open is read as far as it goes.
        {"'ba", "ba"},
        {"\"back\\", "back\\"},
        {"`x", "x"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(read_nushell_word(row.typed), row.value) << row.typed;
    }
}

// What nushell inserts in place of the whole word typed: bare where nushell
// reads it as it is, a double-quoted string otherwise, printable throughout;
// reading it back gives the candidate.
TEST(NushellString, ReadsBackAsTheCandidateAndHoldsNothingRaw) {
    const struct {
        std::string_view text;
        std::string_view literal;
    } rows[] = {
        {"alpha", "alpha"},
        {"--message-file=my-dir/", "--message-file=my-dir/"},
        {"", R"("")"},
        {"~root", R"("~root")"},
        {"a..b", R"("a..b")"},
        {"star*", R"("star*")"},
        {"sp ace", R"("sp ace")"},
        {"x$(touch F)", R"x("x$(touch F)")x"},
        {"`touch F`", R"("`touch F`")"},
        {"back\\slash", R"("back\\slash")"},
        {"quote'\"mix", R"("quote'\"mix")"},
        {"tab\tnew\nret\r", R"("tab\tnew\nret\r")"},
        {"esc\x1b[31m\x7f", R"("esc\u{1b}[31m\u{7f}")"},
        {"bidi\xe2\x80\xae\xc2\x85", R"("bidi\u{202e}\u{85}")"},  // NOLINT(misc-misleading-bidirectional)
        {"\xf3\xa0\x80\x81", R"("\u{e0001}")"},
        {"caf\xc3\xa9 \xe4\xb8\xad", "\"caf\xc3\xa9 \xe4\xb8\xad\""},
    };
    for (const auto& row : rows) {
        std::string literal;
        ASSERT_TRUE(append_nushell_string(literal, row.text)) << row.text;
        EXPECT_EQ(literal, row.literal) << row.text;
        EXPECT_EQ(read_nushell_word(literal), row.text) << literal;
    }
    std::string untouched = "kept";
    EXPECT_FALSE(append_nushell_string(untouched, "a\xff"));
    EXPECT_EQ(untouched, "kept");
}

// Nushell shows the candidates in the order given: they come sorted, each a
// JSON object, a file name of its own (nushell's to complete) with no value.
TEST(RenderCandidates, NushellGetsSortedObjects) {
    const std::array candidates{Candidate{"stop", "Stop it", CandidateKind::subcommand},
                                Candidate{"start", "Start \x1b[2J", CandidateKind::subcommand},
                                Candidate{"", "", CandidateKind::path}, Candidate{"a\xff", "", CandidateKind::value}};
    EXPECT_EQ(render_candidates(candidates, shell("nushell")),
              R"({"kind":"path","value":null,"description":""})"
              "\n"
              R"({"kind":"subcommand","value":"start","description":"Start \\u{1b}[2J"})"
              "\n"
              R"({"kind":"subcommand","value":"stop","description":"Stop it"})"
              "\n");
}

// What bash gets: the replaced part of the word written anew from the
// candidate, in the quoting still open; readline closes a quote after a
// single match. Nothing typed comes back raw: neither a control, nor a
// backslash-newline (which would end the answer's line), nor a byte that is
// not UTF-8.
TEST(RenderCandidates, BashContinuesTheWordAsTyped) {
    const struct {
        std::string_view typed;
        std::string_view candidate;
        std::string_view text;
    } rows[] = {
        {"", "evil;touch F", R"(evil\;touch\ F)"},
        {"ev", "evil;touch F", R"(evil\;touch\ F)"},
        {"", "b$(x)`y`'\"", R"(b\$\(x\)\`y\`\'\")"},
        {"", "a\nb\tc", R"(a$'\n'b$'\t'c)"},
        {"", "~#x=!*", R"(\~\#x=\!\*)"},
        {"", "=x", R"(\=x)"},
        {"", "h\xe2\x80\xaex", R"(h$'\xe2\x80\xae'x)"},  // NOLINT(misc-misleading-bidirectional): under test
        {"", "caf\xc3\xa9", "caf\xc3\xa9"},
        {"'ev", "evil;it's\n", R"(evil;it'\''s'$'\n''')"},
        {"'ev", "evil x", "evil x"},
        {"\"ev", "evil$`\"\\!\n", R"(evil\$\`\"\\"\!""$'\n'"")"},
        {"$'ev", "evil'\\\n", R"(evil\'\\\n)"},
        {"ev\\", "evil x", R"(evil\ x)"},
        {"--to=e", "--to=e;x", R"(e\;x)"},
        {"e'v'", "evil", "evil"},
        {"e\x1b[2J", "e\x1b[2Jx", R"(e$'\x1b'\[2Jx)"},
        {"a\\\nb", "abc", "abc"},
        {"a\xff",
         "a\xff"
         "b",
         R"(a$'\xff'b)"},
        // NOLINTBEGIN(misc-misleading-bidirectional): under test
        {"'a\xe2\x80\xae",
         "a\xe2\x80\xae"
         "b",
         R"(a'$'\xe2\x80\xae''b)"},
        // NOLINTEND(misc-misleading-bidirectional)
    };
    for (const auto& row : rows) {
        EXPECT_EQ(answer("bash", row.candidate, "", row.typed), "value\t" + std::string(row.text) + "\t\n")
            << row.typed << " -> " << row.candidate;
    }
    // A candidate that does not continue what is typed is not offered.
    EXPECT_EQ(answer("bash", "other", "", "ev"), "");
}

// Where bash's script says which tail of the word readline replaces (its
// completion function's $2, after whatever COMP_WORDBREAKS breaks at), the
// candidate is written from there on; inside a quote still open, from the
// quote on, as readline always does.
TEST(RenderCandidates, BashWritesFromWhereReadlineReplaces) {
    const struct {
        std::string_view typed;
        std::string_view replaced;
        std::string_view candidate;
        std::string_view answer;
    } rows[] = {
        // '@' is a break while hostcomplete is on, and stays in the replaced part.
        {"me@h", "@h", "me@host1", "value\t@host1\t\n"},
        {"a@b@", "@", "a@b@c", "value\t@c\t\n"},
        // ':' or '=' taken out of COMP_WORDBREAKS: the whole word is replaced.
        {"ns:p", "ns:p", "ns:perch1", "value\tns:perch1\t\n"},
        {"k=v", "k=v", "k=v1", "value\tk=v1\t\n"},
        // Typed up to the break the candidate ends with: nothing more to insert.
        {"ns:", "", "ns:", "value\t\t\n"},
        {"", "", "", "value\t\t\n"},
        // An escaped break breaks nothing; ':' needs no escape to be read as itself.
        {"a\\:b", "a\\:b", "a:bc", "value\ta:bc\t\n"},
        {"--to=e", "e", "--to=e;x", "value\te\\;x\t\n"},
        // A quote still open: after the quote, whatever the shell's tail says.
        {"'ns:p", "ns:p", "ns:perch1", "value\tns:perch1\t\n"},
        {"\"me@h", "me@h", "me@host1", "value\tme@host1\t\n"},
        // A tail that is not the end of the word fits no candidate.
        {"ns:p", "x", "ns:perch1", ""},
        {"p", "ns:p", "ns:perch1", ""},
    };
    for (const auto& row : rows) {
        const std::array candidates{Candidate{std::string(row.candidate), "", CandidateKind::value}};
        EXPECT_EQ(render_candidates(candidates, shell("bash"), row.typed, row.replaced), row.answer)
            << row.typed << " with " << row.replaced << " replaced -> " << row.candidate;
    }
    // An empty text keeps its place: the description never moves into it.
    const std::array empty{Candidate{"", "$(touch F)", CandidateKind::value}};
    EXPECT_EQ(render_candidates(empty, shell("bash"), "", ""), "value\t\t$(touch F)\n");
}

TEST(RenderCandidates, EachShellGetsTheCandidateInItsOwnForm) {
    const std::string_view id = "it's a \"b\"\\;$(x)\n";
    EXPECT_EQ(answer("zsh", id, "d"),
              "value\t"
              R"(it\'s\ a\ \"b\"\\\;\$\(x\)$'\n')"
              "\td\n");
    // printf %b reads fish's: only backslashes and controls are escaped.
    EXPECT_EQ(answer("fish", id, "d"),
              "value\t"
              R"(it's a "b"\\;$(x)\n)"
              "\td\n");
    EXPECT_EQ(answer("elvish", id, "d"),
              R"({"kind":"value","text":"it's a \"b\"\\;$(x)\u000a","shown":"it's a \\\"b\\\"\\\\;$(x)\\n",)"
              R"("description":"d"})"
              "\n");
    // fish reads a candidate up to a TAB, so one holding a TAB is left out.
    EXPECT_EQ(answer("fish", "tab\tid"), "");
    // fish inserts a leading '~' bare, where it expands: such a candidate
    // only after what keeps it as typed, a quote or an escape.
    const struct {
        std::string_view typed;
        bool offered;
    } tilde_rows[] = {{"", false}, {"~", false}, {"~ro", false}, {"'~", true}, {"\"~r", true}, {"\\~", true}};
    for (const auto& row : tilde_rows) {
        EXPECT_EQ(answer("fish", "~root", "", row.typed), row.offered ? "value\t~root\t\n" : "") << row.typed;
        EXPECT_EQ(answer("fish", "ro~ot", "", row.typed), "value\tro~ot\t\n") << row.typed;
    }
    // A file name yav listed is written as any candidate is.
    const std::array listed{Candidate{"./-a b", "", CandidateKind::file}};
    EXPECT_EQ(render_candidates(listed, shell("bash")), "file\t./-a\\ b\t\n");
    EXPECT_EQ(render_candidates(listed, shell("fish")), "file\t./-a b\t\n");
    // Options, subcommands and the part before a file name need no quoting.
    const std::array plain{Candidate{"--to", "Where", CandidateKind::option},
                           Candidate{"--to=", "", CandidateKind::path},
                           Candidate{"show", "Show it", CandidateKind::subcommand}};
    for (const std::string_view name : {"bash", "zsh", "fish"}) {
        EXPECT_EQ(render_candidates(plain, shell(name)),
                  "option\t--to\tWhere\npath\t--to=\t\nsubcommand\tshow\tShow it\n")
            << name;
    }
}

// At and beside the edges of the escaping table: no C0, C1, bidirectional or
// line-separator character reaches any shell raw, in a text or a
// description; a plain non-ASCII letter passes as it is.
TEST(RenderCandidates, NothingTheEscapingTableEscapesIsWrittenRaw) {
    const struct {
        std::string_view character;
        bool escaped;
    } rows[] = {
        {"\x1f", true},          {"\x7f", true}, {"\xc2\x80", true},  // U+0080
        {"\xc2\x9f", true},                                           // U+009F
        {"\xc2\xa0", true},                                           // U+00A0
        {"\xc2\xa1", false},                                          // U+00A1
        {"\xe2\x80\xae", true},   // NOLINT(misc-misleading-bidirectional): U+202E, under test
        {"\xe2\x80\xa8", true},   // U+2028
        {"\xe2\x81\xa6", true},   // NOLINT(misc-misleading-bidirectional): U+2066, under test
        {"\xe2\x81\xa9", true},   // U+2069
        {"\xe2\x81\xaa", true},   // U+206A
        {"\xc3\xa9", false},      // U+00E9
        {"\xe4\xb8\xad", false},  // U+4E2D
    };
    for (const auto& row : rows) {
        const std::string text = "a" + std::string(row.character) + "b";
        for (const ShellModule* module : shell_modules()) {
            const std::string got = answer(module->name, text, text);
            const bool raw = got.find(row.character) != std::string::npos;
            EXPECT_EQ(raw, !row.escaped) << module->name << ": " << got;
            const bool left_out = got.empty();
            // fish would insert such a character raw, so that candidate is not offered.
            EXPECT_EQ(left_out, module->name == "fish" && row.escaped && row.character.size() > 1)
                << module->name << ": " << got;
        }
    }
    // Descriptions are escaped as error messages escape a word.
    EXPECT_EQ(answer("bash", "x", "two\nlines\xe2\x80\xae"),  // NOLINT(misc-misleading-bidirectional)
              "value\tx\ttwo\\nlines\\u{202e}\n");
    // A byte that starts no UTF-8 sequence: escaped in bash and zsh, not offered in fish or elvish.
    EXPECT_EQ(answer("zsh", "a\xff"), "value\ta$'\\xff'\t\n");
    EXPECT_EQ(answer("fish", "a\xff"), "");
    EXPECT_EQ(answer("elvish", "a\xff"), "");
    // Above the basic plane, JSON needs a surrogate pair.
    EXPECT_NE(answer("elvish", "\xf3\xa0\x80\x81").find(R"("text":"\udb40\udc01")"), std::string::npos);
}

}  // namespace
}  // namespace yav::argparse
