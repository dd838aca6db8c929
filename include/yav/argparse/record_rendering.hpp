#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "yav/argparse/declare.hpp"
#include "yav/argparse/record.hpp"
#include "yav/argparse/value_types.hpp"

// The one-line debug rendering of a program's records and their values:
//   Send { target: "target", from: Some("from"), reply_to: None, deferred: false }
// read by the units that render records.
namespace yav::argparse {

// A text in double quotes with backslash escapes; bytes that are not UTF-8
// (possible in a path) are written as \xNN.
void append_debug_text(std::string& out, std::string_view text);

// A value of a value type, by its trait: text in double quotes, any other
// value as its word. Not inlined: a record's rendering is then a short run
// of calls rather than every field's rendering copied into it.
template <HasValueTrait T>
[[gnu::noinline]] void append_debug(std::string& out, const T& value) {
    using Trait = ValueTrait<T>;
    if constexpr (Trait::quoted) {
        append_debug_text(out, Trait::text(value));
    } else {
        Trait::append(out, value);
    }
}
void append_debug(std::string& out, const Strings& values);

// One field of a record's rendering: the label before its value, and how
// the value is written, from the record it is a member of.
struct FieldRendering {
    std::string_view label;
    void (*append_value)(std::string& out, const void* record);
};

// A record: its name, then each field's label and value. One function for
// every record, each of which is a table of its fields.
void append_rendered_record(std::string& out, std::string_view name, std::span<const FieldRendering> fields,
                            const void* record);

template <class... Alternatives>
void append_debug(std::string& out, const std::variant<Alternatives...>& value);
// A record: anything with a declaration.
template <class Record>
concept declared_record = requires {
    Record::declare(Declare{});
};

template <declared_record Record>
void append_debug(std::string& out, const Record& record);
template <class T>
[[gnu::noinline]] void append_debug(std::string& out, const std::optional<T>& value);

template <class... Alternatives>
void append_debug(std::string& out, const std::variant<Alternatives...>& value) {
    std::visit([&out](const auto& alternative) { append_debug(out, alternative); }, value);
}

// The label before field `Index`, made while compiling: " { name: " before
// the first field, ", name: " before the others.
template <class Record, std::size_t Index>
inline constexpr auto field_label = [] {
    constexpr std::string_view opening = Index == 0 ? " { " : ", ";
    constexpr std::string_view name = FieldDeclaration<Record, Index>::id;
    std::array<char, opening.size() + name.size() + 2> label{};
    auto next = std::ranges::copy(opening, label.begin()).out;
    next = std::ranges::copy(name, next).out;
    *next++ = ':';
    *next = ' ';
    return label;
}();

// The value of field `Index` of a record. The field's member is a constant
// here, so no table of members is read at run time.
template <class Record, std::size_t Index>
void append_field_value(std::string& out, const void* record) {
    if constexpr (!passed_by<FieldDeclaration<Record, Index>>) {
        append_debug(out, static_cast<const Record*>(record)->*FieldDeclaration<Record, Index>::member);
    }
}

template <class Record>
inline constexpr auto field_renderings = []<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
    return std::array<FieldRendering, sizeof...(Index)>{
        FieldRendering{std::string_view(field_label<Record, Index>.data(), field_label<Record, Index>.size()),
                       &append_field_value<Record, Index>}...};
}
(std::make_index_sequence<field_count<Record>>{});

// A unit alternative is its name alone; a record lists every field. Each
// record is a table of its fields for the one append_rendered_record, not a
// rendering of its own: one of those for each of some forty records made
// some 60 KB of code.
template <declared_record Record>
void append_debug(std::string& out, const Record& record) {
    append_rendered_record(out, type_name<Record>(), field_renderings<Record>, &record);
}

// An optional value: None, or Some(value).
template <class T>
[[gnu::noinline]] void append_debug(std::string& out, const std::optional<T>& value) {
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

}  // namespace yav::argparse
