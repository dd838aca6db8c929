#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/records.hpp"

// The one-line debug rendering of records and of single field values:
//   Send { target: "target", from: Some("from"), reply_to: None, deferred: false }
namespace yav::cli {

// A text in double quotes with backslash escapes; bytes that are not UTF-8
// (possible in a path) are written as \xNN.
void append_debug_text(std::string& out, std::string_view text);

inline void append_debug(std::string& out, const std::string& text) {
    append_debug_text(out, text);
}
inline void append_debug(std::string& out, const argparse::Path& path) {
    append_debug_text(out, path.native());
}
inline void append_debug(std::string& out, bool value) {
    out.append(value ? "true" : "false");
}
inline void append_debug(std::string& out, std::uint64_t value) {
    char digits[20];
    const auto [end, status] = std::to_chars(std::begin(digits), std::end(digits), value);
    out.append(std::begin(digits), end);
}
inline void append_debug(std::string& out, std::uint32_t value) {
    append_debug(out, std::uint64_t{value});
}
template <class T>
void append_debug(std::string& out, const std::optional<T>& value);
void append_debug(std::string& out, const std::vector<std::string>& values);
template <class... Alternatives>
void append_debug(std::string& out, const std::variant<Alternatives...>& value);
template <class Record>
requires requires {
    Record::fields();
}
void append_debug(std::string& out, const Record& record);

template <class T>
void append_debug(std::string& out, const std::optional<T>& value) {
    if (!value) {
        out.append("None");
        return;
    }
    out.append("Some(");
    append_debug(out, *value);
    out.push_back(')');
}

inline void append_debug(std::string& out, const std::vector<std::string>& values) {
    out.push_back('[');
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            out.append(", ");
        }
        append_debug_text(out, values[i]);
    }
    out.push_back(']');
}

template <class... Alternatives>
void append_debug(std::string& out, const std::variant<Alternatives...>& value) {
    std::visit([&out](const auto& alternative) { append_debug(out, alternative); }, value);
}

// A unit alternative is its name alone; a record lists every field.
template <class Record>
requires requires {
    Record::fields();
}
void append_debug(std::string& out, const Record& record) {
    out.append(Record::name);
    const auto& fields = fields_of<Record>;
    if constexpr (std::tuple_size_v<std::remove_cvref_t<decltype(fields)>> != 0) {
        out.append(" {");
        std::apply(
            [&](const auto&... field) {
                bool first = true;
                ((out.append(first ? " " : ", ").append(field.id).append(": "), append_debug(out, record.*field.member),
                  first = false),
                 ...);
            },
            fields);
        out.append(" }");
    }
}

template <class T>
[[nodiscard]] std::string debug_string(const T& value) {
    std::string out;
    append_debug(out, value);
    return out;
}

}  // namespace yav::cli
