#include "yav/cli/render.hpp"

#include <charconv>
#include <iterator>

#include "yav/argparse/escape.hpp"
#include "yav/cli/render_fields.hpp"

namespace yav::cli {

void append_debug_text(std::string& out, std::string_view text) {
    out.push_back('"');
    argparse::append_escaped(out, text);
    out.push_back('"');
}

void append_debug(std::string& out, const std::string& text) {
    append_debug_text(out, text);
}

void append_debug(std::string& out, const argparse::Path& path) {
    append_debug_text(out, path.native());
}

void append_debug(std::string& out, bool value) {
    using namespace std::string_view_literals;
    out.append(value ? "true"sv : "false"sv);
}

void append_debug(std::string& out, std::uint64_t value) {
    char digits[20];
    const auto [end, status] = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(std::begin(digits), end);
}

void append_debug(std::string& out, std::uint32_t value) {
    append_debug(out, std::uint64_t{value});
}

// The optional values of records, through the one template for optional values.
void append_debug(std::string& out, const std::optional<std::string>& value) {
    append_debug<std::string>(out, value);
}

void append_debug(std::string& out, const std::optional<std::uint64_t>& value) {
    append_debug<std::uint64_t>(out, value);
}

void append_debug(std::string& out, const OptionalPath& value) {
    append_debug<argparse::Path>(out, value);
}

void append_debug(std::string& out, const Strings& values) {
    out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            out.append(", ");
        }
        append_debug_text(out, values[i]);
    }
    out.push_back(']');
}

void append_text(std::string& out, std::string_view text) {
    out.append(text);
}

void append_debug(std::string& out, const Commands& command) {
    std::visit([&out](const auto& record) { append_debug(out, record); }, command);
}

std::string debug_string(const Commands& command) {
    std::string out;
    append_debug(out, command);
    return out;
}

}  // namespace yav::cli
