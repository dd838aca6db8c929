/*
 * Decides from facts the caller gathered whether output is coloured and how wide it is laid out.
 * choose_style asks wants_colour first, then takes the width the terminal reports or, failing
 * that, the one columns_from reads from the environment's text.
 */
#include "yav/argparse/terminal.hpp"

#include <algorithm>
#include <charconv>

namespace yav::argparse {
namespace {

bool is_set(const std::optional<std::string_view>& value) {
    return value && !value->empty();
}

// A width the environment gives, when it is a plain number a terminal could
// have.
std::size_t columns_from(const std::optional<std::string_view>& text) {
    constexpr std::size_t widest_sane = 10'000;
    std::size_t columns = 0;
    if (!text || text->empty()) {
        return 0;
    }
    // from_chars stops at the first character that is no digit, so "80x" parses as 80 and only the
    // end check refuses it.
    const auto [end, status] = std::from_chars(text->data(), text->data() + text->size(), columns);
    if (status != std::errc{} || end != text->data() + text->size() || columns > widest_sane) {
        return 0;
    }
    return columns;
}

// The first rule that applies decides: no_color beats clicolor_force, which beats the lack of a
// terminal.
bool wants_colour(const OutputFacts& facts) {
    if (is_set(facts.no_color)) {
        return false;
    }
    if (is_set(facts.clicolor_force) && *facts.clicolor_force != "0") {
        return true;
    }
    if (!facts.terminal) {
        return false;
    }
    // With TERM unset nothing says the terminal understands colour.
    return !(facts.clicolor == "0" || !is_set(facts.term) || facts.term == "dumb");
}

}  // namespace

Style choose_style(const OutputFacts& facts) {
    Style style;
    style.colour = wants_colour(facts);
    const std::size_t reported = facts.terminal ? facts.columns : 0;
    const std::size_t columns = reported != 0 ? reported : columns_from(facts.columns_variable);
    // With no width known, Style keeps its own default.
    if (columns != 0) {
        style.width = std::clamp(columns, narrowest_width, widest_width);
    }
    return style;
}

}  // namespace yav::argparse
