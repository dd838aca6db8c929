#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "cli/records.hpp"

// The one-line debug rendering of records and of single field values:
//   Send { target: "target", from: Some("from"), reply_to: None, deferred: false }
namespace yav::cli {

// A text in double quotes with backslash escapes; bytes that are not UTF-8
// (possible in a path) are written as \xNN.
void append_debug_text(std::string& out, std::string_view text);

// One function per field type, out of line: a record's rendering is then a
// short run of calls rather than every field's rendering copied into it.
void append_debug(std::string& out, const std::string& text);
void append_debug(std::string& out, const argparse::Path& path);
void append_debug(std::string& out, bool value);
void append_debug(std::string& out, std::uint64_t value);
void append_debug(std::string& out, std::uint32_t value);
void append_debug(std::string& out, const std::optional<std::string>& value);
void append_debug(std::string& out, const std::optional<std::uint64_t>& value);
void append_debug(std::string& out, const OptionalPath& value);
void append_debug(std::string& out, const Strings& values);

// The pieces of a record's rendering: its name, then " { name: " before the
// first field and ", name: " before the others, then " }" after the last.
void append_record_name(std::string& out, std::string_view name);
void append_field_label(std::string& out, std::string_view name, bool first);
void append_record_end(std::string& out);

template <class... Alternatives>
void append_debug(std::string& out, const std::variant<Alternatives...>& value);
template <class Record>
requires requires {
    Record::fields();
}
void append_debug(std::string& out, const Record& record);
template <class T>
void append_debug(std::string& out, const std::optional<T>& value);

template <class... Alternatives>
void append_debug(std::string& out, const std::variant<Alternatives...>& value) {
    std::visit([&out](const auto& alternative) { append_debug(out, alternative); }, value);
}

// One field of a record: its label, then its value. The field's name and
// member are constants here, so no table of fields is read at run time.
template <class Record, std::size_t Index>
void append_field(std::string& out, const Record& record) {
    constexpr const auto& field = std::get<Index>(fields_of<Record>);
    constexpr std::string_view name = field.id;
    append_field_label(out, name, Index == 0);
    append_debug(out, record.*field.member);
}

// A unit alternative is its name alone; a record lists every field.
template <class Record>
requires requires {
    Record::fields();
}
void append_debug(std::string& out, const Record& record) {
    append_record_name(out, Record::name);
    if constexpr (field_count<Record> != 0) {
        [&]<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
            (append_field<Record, Index>(out, record), ...);
        }
        (std::make_index_sequence<field_count<Record>>{});
        append_record_end(out);
    }
}

// Other optional values (the command of the root record).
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

template <class T>
[[nodiscard]] std::string debug_string(const T& value) {
    std::string out;
    append_debug(out, value);
    return out;
}

}  // namespace yav::cli
