// The manual pages of a small grammar of its own: a placeholder in a usage
// line or an option's label is set in italics, and only a placeholder.
#include "yav/argparse/manpage.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// A value name fixed while compiling, as the grammar's declarations need.
template <std::size_t Size>
struct Name {
    std::array<char, Size - 1> text{};
    consteval Name(const char (&name)[Size]) {  // NOLINT(google-explicit-constructor): a template argument
        for (std::size_t i = 0; i + 1 < Size; ++i) {
            text[i] = name[i];
        }
    }
    [[nodiscard]] constexpr std::string_view view() const { return {text.data(), text.size()}; }
};

// tool <VALUE> [--with <VALUE>], with VALUE the name given.
template <Name Value>
struct Tool {
    static constexpr std::array args{Arg::positional("word").with_value_name(Value.view()).as_required(),
                                     Arg::option("with", "with").with_value_name(Value.view())};
    static constexpr Command command = Command("tool").about("A tool").version("1.0").args(args);
};

// A value name is a placeholder when it starts with a capital letter: the
// ends of that range, and the characters beside them, each in a usage line
// and in an option's label.
TEST(ManPage, APlaceholderIsSetInItalicsAndNothingElse) {
    const struct {
        const Command& tool;
        std::string_view value_name;
        bool italic;
    } rows[] = {{Tool<"ALPHA">::command, "ALPHA", true},
                {Tool<"ZULU">::command, "ZULU", true},
                {Tool<"@AT">::command, "@AT", false},
                {Tool<"[OPEN">::command, "[OPEN", false},
                {Tool<"aLOWER">::command, "aLOWER", false}};
    for (const auto& row : rows) {
        const std::string page = man_page(row.tool, {.date = "2027-01-03",
                                                     .description = "A tool.",
                                                     .sections = {},
                                                     .exit_statuses = {},
                                                     .environment = {},
                                                     .see_also = ""});
        const std::string italic = "\\fI" + std::string(row.value_name) + "\\fR";
        EXPECT_EQ(page.find("<" + italic + ">") != std::string::npos, row.italic) << row.value_name << "\n" << page;
        EXPECT_EQ(page.find("\\-\\-with\\fR <" + italic + ">") != std::string::npos, row.italic)
            << row.value_name << "\n"
            << page;
    }
}

}  // namespace
}  // namespace yav::argparse
