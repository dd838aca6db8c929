#include "yav/argparse/shell_quoting.hpp"

#include <string_view>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// What each shell may see bare: letters, digits and a few marks are inert;
// their neighbours in ASCII are syntax somewhere, and C0 and DEL only ever
// go in as escapes. The ends of each range and the characters beside them.
TEST(ShellQuoting, EachAsciiCharacterIsSortedAsShellsReadIt) {
    const struct {
        char c;
        Sort sort;
    } cases[] = {
        {'a', Sort::inert},    {'z', Sort::inert},   {'`', Sort::special},    {'{', Sort::special},
        {'A', Sort::inert},    {'Z', Sort::inert},   {'[', Sort::special},    {'0', Sort::inert},
        {'9', Sort::inert},    {';', Sort::special}, {'@', Sort::inert},      {'/', Sort::inert},
        {':', Sort::inert},    {'_', Sort::inert},   {'-', Sort::inert},      {' ', Sort::special},
        {'~', Sort::special},  {'!', Sort::special}, {'\x1f', Sort::control}, {'\x7f', Sort::control},
        {'\0', Sort::control},
    };
    for (const auto& one : cases) {
        const std::string_view text(&one.c, 1);
        EXPECT_EQ(static_cast<int>(piece_at(text, 0).sort), static_cast<int>(one.sort))
            << "character " << static_cast<int>(one.c);
    }
}

}  // namespace
}  // namespace yav::argparse
