#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "yav/cli/declare.hpp"
#include "yav/cli/records.hpp"
#include "yav/cli/render.hpp"

// The debug rendering of each record and field value, read by the units that
// render records (see cli/render.hpp for the rendering of a whole command).
namespace yav::cli {

// A value of a value type, by its trait: text in double quotes, any other
// value as its word. Not inlined: a record's rendering is then a short run
// of calls rather than every field's rendering copied into it.
template <argparse::HasValueTrait T>
[[gnu::noinline]] void append_debug(std::string& out, const T& value) {
    using Trait = argparse::ValueTrait<T>;
    if constexpr (Trait::quoted) {
        append_debug_text(out, Trait::text(value));
    } else {
        Trait::append(out, value);
    }
}
void append_debug(std::string& out, const Strings& values);

// Appends a piece of a record's rendering (its name, a field's label, the
// closing brace); out of line, like the field renderings.
void append_text(std::string& out, std::string_view text);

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

// One field of a record: its label, then its value. The field's name and
// member are constants here, so no table of fields is read at run time.
template <class Record, std::size_t Index>
void append_field(std::string& out, const Record& record) {
    constexpr const auto& label = field_label<Record, Index>;
    append_text(out, std::string_view(label.data(), label.size()));
    if constexpr (!passed_by<FieldDeclaration<Record, Index>>) {
        append_debug(out, record.*FieldDeclaration<Record, Index>::member);
    }
}

// A unit alternative is its name alone; a record lists every field.
template <declared_record Record>
void append_debug(std::string& out, const Record& record) {
    append_text(out, type_name<Record>());
    if constexpr (field_count<Record> != 0) {
        [&]<std::size_t... Index>(std::index_sequence<Index...> /*fields*/) {
            (append_field<Record, Index>(out, record), ...);
        }
        (std::make_index_sequence<field_count<Record>>{});
        append_text(out, " }");
    }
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
requires(!std::is_same_v<T, Commands>) [[nodiscard]] std::string debug_string(const T& value) {
    std::string out;
    append_debug(out, value);
    return out;
}

}  // namespace yav::cli
