/*
 * Pins the exact text that debug_string gives for command records, for strings and for single
 * field values. Two tables drive parameterized tests: one pairs a record with its whole rendering,
 * the other a string with its quoted and escaped form. Plain tests then cover optionals, lists, a
 * bool and a path that is not valid UTF-8. Comparisons are on complete strings, so a change in
 * field order, spacing or escaping fails a row.
 */
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "yav/cli/render_fields.hpp"

namespace yav::cli {
namespace {

// One row: a record and the full line it must render to, braces and field names included.
struct RenderCase {
    Commands command;
    std::string expected;
};

// A failing case names the rendering it expects, which names its record.
void PrintTo(const RenderCase& row, std::ostream* out) {
    *out << row.expected;
}

class Rendering : public testing::TestWithParam<RenderCase> {};

// GoogleTest runs this body once per row of the Records table below.
TEST_P(Rendering, IsOneLineInTheDebugForm) {
    EXPECT_EQ(debug_string(GetParam().command), GetParam().expected);
}

// Fields a row leaves out take their defaults: Poll sets three, yet its line also shows the flags
// as false and the unset optionals as None. Records without fields print just their name, with no
// braces. The VevoviWrapper row uses the largest 64-bit and 32-bit unsigned values, so a narrowed
// or signed conversion would show. An empty session_name prints as "", but CleanupSession's empty
// session_id prints as Some(""), which keeps it distinct from None.
INSTANTIATE_TEST_SUITE_P(
    Records, Rendering,
    testing::Values(
        RenderCase{Setup{.id = "testid", .mode = "listen"}, R"(Setup { id: "testid", mode: "listen" })"},
        RenderCase{Ring{.target = "target", .from = std::nullopt}, R"(Ring { target: "target", from: None })"},
        RenderCase{Send{.target = "target", .from = "from", .reply_to = std::nullopt, .deferred = false},
                   R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
        RenderCase{Stop{.id = std::nullopt, .all = true}, "Stop { id: None, all: true }"},
        RenderCase{Live{live::Start{.id = "waffle", .period = 600}},
                   R"(Live { command: Start { id: "waffle", period: Some(600) } })"},
        RenderCase{Live{live::AmendSignoff{.self_id = "quill", .message = {"extra", "work", "done"}}},
                   R"(Live { command: AmendSignoff { self_id: "quill", message: ["extra", "work", "done"] } })"},
        RenderCase{Live{live::List{}}, "Live { command: List }"},
        RenderCase{Live{live::ListVevovis{}}, "Live { command: ListVevovis }"}, RenderCase{HookIdle{}, "HookIdle"},
        RenderCase{Whoami{}, "Whoami"},
        RenderCase{Poll{.id = "p", .mode = "listen", .timeout = 500},
                   R"(Poll { id: "p", mode: "listen", setup: false, live: false, vevovi: false, timeout: 500, )"
                   R"(session_id: None, pulse_interval: None, once: false })"},
        RenderCase{VevoviWrapper{.self_id = "s1",
                                 .period = std::numeric_limits<std::uint64_t>::max(),
                                 .gen = std::numeric_limits<std::uint32_t>::max(),
                                 .session_name = ""},
                   R"(VevoviWrapper { self_id: "s1", period: 18446744073709551615, gen: 4294967295, )"
                   R"(session_name: "" })"},
        RenderCase{NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = std::nullopt, .message = {}},
                   R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: [] })"},
        RenderCase{NewAlarm{.self_id = "", .time_spec = "0", .message_file = "body.txt", .message = {"one"}},
                   R"(NewAlarm { self_id: "", time_spec: "0", message_file: Some("body.txt"), message: ["one"] })"},
        RenderCase{CleanupSession{.session_id = ""}, R"(CleanupSession { session_id: Some("") })"},
        RenderCase{Doctor{.fix = false}, "Doctor { fix: false }"}));

// The input is raw bytes and may hold a NUL; the expected text includes the surrounding quotes.
struct TextCase {
    std::string text;
    std::string expected;
};

// Names a failing row by its input, through GoogleTest's own printer and so independently of the
// rendering under test.
void PrintTo(const TextCase& row, std::ostream* out) {
    *out << testing::PrintToString(row.text);
}

class TextRendering : public testing::TestWithParam<TextCase> {};

TEST_P(TextRendering, EscapesWhatIsNotPrintable) {
    EXPECT_EQ(debug_string(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRendering,
                         testing::Values(TextCase{"", R"("")"}, TextCase{R"(say "hi")", R"("say \"hi\"")"},
                                         TextCase{R"(C:\dir)", R"("C:\\dir")"}, TextCase{"a\tb\r\nc", R"("a\tb\r\nc")"},
                                         TextCase{std::string("nul\0end", 7), R"("nul\0end")"},
                                         TextCase{"it's", R"("it's")"}, TextCase{"\x1b[0m\x7f", R"("\u{1b}[0m\u{7f}")"},
                                         TextCase{"caf\xC3\xA9 \xD0\xB4\xD0\xB0",
                                                  "\"caf\xC3\xA9 \xD0\xB4\xD0\xB0\""},  // letters stay
                                         TextCase{"e\xCC\x81", R"("e\u{301}")"},        // a combining acute accent
                                         TextCase{"a\xE2\x80\x8B"
                                                  "b",
                                                  R"("a\u{200b}b")"},                           // zero-width space (Cf)
                                         TextCase{"\xC2\xA0", R"("\u{a0}")"},                   // no-break space (Zs)
                                         TextCase{"\xE2\x80\xA8", R"("\u{2028}")"},             // line separator (Zl)
                                         TextCase{"\xEE\x80\x80", R"("\u{e000}")"},             // private use (Co)
                                         TextCase{"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},  // an emoji stays
                                         TextCase{"\xE2\x80\x94", "\"\xE2\x80\x94\""},          // em dash stays
                                         TextCase{"\xF3\xA0\x80\x81", R"("\u{e0001}")"},        // a tag character (Cf)
                                         TextCase{"\xCD\xB8", R"("\u{378}")"}));                // unassigned (Cn)

// An optional that is present but empty or zero must stay distinct from None.
TEST(FieldRendering, SingleValuesFollowTheSameRules) {
    EXPECT_EQ(debug_string(std::optional<std::string>{}), "None");
    EXPECT_EQ(debug_string(std::optional<std::string>{""}), R"(Some(""))");
    EXPECT_EQ(debug_string(std::optional<std::uint64_t>{0}), "Some(0)");
    EXPECT_EQ(debug_string(std::vector<std::string>{}), "[]");
    EXPECT_EQ(debug_string(std::vector<std::string>{"a"}), R"(["a"])");
    EXPECT_EQ(debug_string(true), "true");
}

TEST(FieldRendering, PathBytesThatAreNotUtf8ShowAsHexEscapes) {
    const OptionalPath path =
        argparse::Path(std::string("a\xFF"
                                   "b\xC3"));
    EXPECT_EQ(debug_string(path), R"(Some("a\xffb\xc3"))");
}

}  // namespace
}  // namespace yav::cli
