#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/checks.hpp"
#include "yav/argparse/members.hpp"
#include "yav/argparse/record.hpp"
#include "yav/argparse/value_types.hpp"

// How a record's declaration becomes its argument table, its subcommand and
// the walks over its fields. A program declares a record a command: a struct
// whose members are its arguments, with a `declare` that names the command
// and says what differs from what the members imply:
//
//   struct Greet {
//       std::string target{};
//       bool deferred = false;
//       bool operator==(const Greet&) const = default;
//       static consteval auto declare(auto d) {
//           return d.subcommand("greet", "Greet someone", d.positional(of<&Greet::target>),
//                               d.option(of<&Greet::deferred>));
//       }
//   };
//
// The root record is declared the same way, named as the program. A
// record's `declare` is a template: a unit evaluates it only where it builds
// the grammar, converts, renders, or makes a record whose member starts with
// its declared default.
//
// An argument is derived from the member it fills: its id is the member's
// name, its long name that name with dashes, its value name that name in
// capitals; its kind, value type and whether it is required follow from the
// member's type. A declaration writes only what differs.
namespace yav::argparse {

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

template <class MemberPointer>
struct member_traits;
template <class Record, class T>
struct member_traits<T Record::*> {
    using record = Record;
    using type = T;
};

// True when a member of type T holds a value a word gives (a flag's bool is
// given by no word).
template <class T>
inline constexpr bool holds_a_word = HasValueTrait<T> && !std::is_same_v<T, bool>;

// True when T is an optional of such a member type.
template <class T>
inline constexpr bool holds_an_optional_word = false;
template <class T>
inline constexpr bool holds_an_optional_word<std::optional<T>> = holds_a_word<T>;

// A member's name spelled another way, kept as a constant the grammar can view.
template <auto Member, char (*Spell)(char)>
inline constexpr auto spelled = [] {
    constexpr std::string_view name = member_name<Member>();
    std::array<char, name.size()> text{};
    for (std::size_t i = 0; i < name.size(); ++i) {
        text[i] = Spell(name[i]);
    }
    return text;
}();
constexpr char dashed(char letter) {
    return letter == '_' ? '-' : letter;
}
constexpr char capital(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}
template <auto Member, char (*Spell)(char)>
consteval std::string_view spelled_name() {
    return {spelled<Member, Spell>.data(), spelled<Member, Spell>.size()};
}

// The value type a member of type T holds: T itself, or an optional's.
template <class T>
struct value_held {
    using type = T;
};
template <class T>
struct value_held<std::optional<T>> {
    using type = T;
};

// True when a member of type T can hold what some argument gives: a flag's
// bool, a value, an optional value, or the trailing words.
template <class T>
inline constexpr bool holds_an_argument =
    std::is_same_v<T, bool> || std::is_same_v<T, Strings> || holds_a_word<T> || holds_an_optional_word<T>;

// The field filled from one argument. A member type that cannot hold the
// argument stops the build while the record's `declare` is read, so the
// compiler names the declaration's line, with the fault, the record and the
// field in one message.
template <auto Member>
struct Field {
    using record = typename member_traits<decltype(Member)>::record;
    using type = typename member_traits<decltype(Member)>::type;
    static constexpr auto member = Member;
    static constexpr std::string_view id = member_name<Member>();
    static constexpr std::string_view long_name = spelled_name<Member, dashed>();
    static constexpr std::string_view value_name = spelled_name<Member, capital>();

    Arg arg;

    [[nodiscard]] consteval Field with_help(std::string_view text) const { return {arg.with_help(text)}; }
    [[nodiscard]] consteval Field with_short(char name) const { return {arg.with_short(name)}; }
    [[nodiscard]] consteval Field with_long(std::string_view name) const { return {arg.with_long(name)}; }
    // The name help shows for the value (<NEW>), when the member's name in
    // capitals would not do.
    [[nodiscard]] consteval Field with_value_name(std::string_view name) const { return {arg.with_value_name(name)}; }
    [[nodiscard]] consteval Field with_hidden_alias(std::string_view alias) const {
        return {arg.with_hidden_alias(alias)};
    }
    [[nodiscard]] consteval Field with_value_hint(std::string_view hint) const { return {arg.with_value_hint(hint)}; }
    [[nodiscard]] consteval Field declared_at(std::string_view file, unsigned line) const {
        return {arg.declared_at(file, line)};
    }
    // A default means the value is never missing: the member holds one value.
    [[nodiscard]] consteval Field with_default(std::string_view value) const {
        if constexpr (!holds_a_word<type>) {
            static_assert(no_fault<misfit("a default needs a plain value")>());
        }
        return {arg.with_default(value)};
    }

    // A free word: a list of strings takes the trailing words, an optional
    // member may be left out, any other is required.
    static consteval Field positional() {
        const Arg plain = Arg::positional(id).with_value_name(value_name);
        if constexpr (std::is_same_v<type, Strings>) {
            return {plain.as_trailing_list()};
        } else if constexpr (holds_an_optional_word<type>) {
            return {plain.with_type<typename type::value_type>()};
        } else if constexpr (holds_a_word<type>) {
            return {plain.with_type<type>().as_required()};
        } else {
            static_assert(no_fault<type_fault("a positional cannot hold this type")>());
            return {plain};
        }
    }
    // A named argument: a bool is a flag, an optional member may be left
    // out, any other needs a default or is required.
    static consteval Field option() {
        const Arg plain = Arg::option(id, long_name).with_value_name(value_name);
        if constexpr (std::is_same_v<type, bool>) {
            return {Arg::flag(id, long_name)};
        } else if constexpr (holds_an_optional_word<type>) {
            return {plain.with_type<typename type::value_type>()};
        } else if constexpr (holds_a_word<type>) {
            return {plain.with_type<type>().as_required()};
        } else {
            static_assert(no_fault<type_fault("an option cannot hold this type")>());
            return {plain};
        }
    }

private:
    // The value type the member holds, an optional's included.
    using held = typename value_held<type>::type;

    // The fault of this field's member type, named by its record and field.
    static consteval Fault misfit(std::string_view why) {
        return Fault::of("member_type_does_not_fit", type_name<record>(), id, why);
    }
    // A trait declared for the value type but lacking a member: the trait
    // and the member are named, beside the record whose field met it.
    static consteval Fault trait_fault() {
        FaultText trait("ValueTrait<");
        trait.append(type_name<held>()).append(">");
        return Fault::of("value_trait_lacks_member", type_name<record>(), trait, missing_trait_member<held>());
    }
    // Why the member's type cannot hold the argument: the trait's fault
    // where the type declares a trait that lacks a member, else `why`.
    static consteval Fault type_fault(std::string_view why) {
        if constexpr (DeclaresValueTrait<held> && !HasValueTrait<held>) {
            return trait_fault();
        } else {
            return misfit(why);
        }
    }
};

// A field whose member cannot hold any argument has stopped the build where
// it is declared; the conversion, the rendering and the writing back pass it
// by, so that message stands alone.
template <class Declared>
inline constexpr bool passed_by = false;
template <auto Member>
inline constexpr bool passed_by<Field<Member>> = !holds_an_argument<typename Field<Member>::type>;

// The field that holds the record of a chosen subcommand: a variant of the
// records of the subcommands below, or an optional of one, which is empty
// when the line chooses none of them.
template <auto Member>
struct Nested {
    using record = typename member_traits<decltype(Member)>::record;
    using type = typename member_traits<decltype(Member)>::type;
    using variant = typename value_held<type>::type;
    static constexpr auto member = Member;
    static constexpr std::string_view id = member_name<Member>();
};

template <class F>
inline constexpr bool is_nested = false;
template <auto Member>
inline constexpr bool is_nested<Nested<Member>> = true;

// What a subcommand is, besides its fields.
struct SubcommandSettings {
    std::string_view name;
    std::string_view about;
    std::string_view hidden_alias{};
    std::string_view version{};
    bool hidden = false;
    bool subcommand_required = false;
    bool help_when_empty = false;
};

// A subcommand's field declarations (a Field or a Nested each), each in a
// slot of its own. Lighter for the compiler than std::tuple, whose
// constructors' constraints are weighed for every record in every unit that
// reads the declarations.
template <std::size_t Index, class Declaration>
struct FieldSlot {
    Declaration declaration;
};
template <class Indices, class... Declarations>
struct FieldSlots;
template <std::size_t... Index, class... Declarations>
struct FieldSlots<std::index_sequence<Index...>, Declarations...> : FieldSlot<Index, Declarations>... {};
template <class... Declarations>
using FieldList = FieldSlots<std::index_sequence_for<Declarations...>, Declarations...>;

// The declaration in slot `Index` of a list; its type is deduced from the slot.
template <std::size_t Index, class Declaration>
constexpr const Declaration& declaration_in(const FieldSlot<Index, Declaration>& slot) {
    return slot.declaration;
}

template <class... Declarations>
struct Subcommand {
    static constexpr std::size_t field_count = sizeof...(Declarations);
    SubcommandSettings settings;
    FieldList<Declarations...> fields;

    // Parsed, never listed.
    [[nodiscard]] consteval Subcommand hidden() const { return with(&SubcommandSettings::hidden, true); }
    [[nodiscard]] consteval Subcommand hidden_alias(std::string_view alias) const {
        return with(&SubcommandSettings::hidden_alias, alias);
    }
    [[nodiscard]] consteval Subcommand subcommand_required() const {
        return with(&SubcommandSettings::subcommand_required, true);
    }
    [[nodiscard]] consteval Subcommand help_when_empty() const {
        return with(&SubcommandSettings::help_when_empty, true);
    }
    // What --version prints after the name; a program's root declares it.
    [[nodiscard]] consteval Subcommand version(std::string_view text) const {
        return with(&SubcommandSettings::version, text);
    }

private:
    template <class T>
    [[nodiscard]] consteval Subcommand with(T SubcommandSettings::*setting, T value) const {
        Subcommand copy = *this;
        copy.settings.*setting = value;
        return copy;
    }
};

// The file a declaration is in, by its name alone: a path is the build's.
consteval std::string_view file_name_of(std::string_view path) {
    return path.substr(path.find_last_of("/\\") + 1);
}

// The words of a record's `declare`. Each field notes the line that declares
// it, for the grammar's fault messages. (__builtin_LINE and __builtin_FILE,
// which g++, clang and MSVC evaluate at the call as std::source_location
// does, whose header some standard libraries lack for some compilers.)
struct Declare {
    template <auto Member>
    [[nodiscard]] consteval Field<Member> positional(MemberTag<Member> /*member*/, unsigned line = __builtin_LINE(),
                                                     const char* file = __builtin_FILE()) const {
        return Field<Member>::positional().declared_at(file_name_of(file), line);
    }
    template <auto Member>
    [[nodiscard]] consteval Field<Member> option(MemberTag<Member> /*member*/, unsigned line = __builtin_LINE(),
                                                 const char* file = __builtin_FILE()) const {
        return Field<Member>::option().declared_at(file_name_of(file), line);
    }
    template <auto Member>
    [[nodiscard]] consteval Nested<Member> subcommands(MemberTag<Member> /*member*/) const {
        return {};
    }
    template <class... Declarations>
    [[nodiscard]] consteval Subcommand<Declarations...> subcommand(std::string_view name, std::string_view about,
                                                                   Declarations... fields) const {
        return {{.name = name, .about = about}, {{fields}...}};
    }
};

// A record's declaration, evaluated once as a constant.
template <class Record>
inline constexpr auto declaration_of = Record::declare(Declare{});

template <class Record>
inline constexpr std::string_view subcommand_name = declaration_of<Record>.settings.name;

template <class Record>
inline constexpr std::size_t field_count = decltype(declaration_of<Record>)::field_count;

// The declaration of field `Index` of `Record`, and its type.
template <class Record, std::size_t Index>
inline constexpr const auto& field_declaration = declaration_in<Index>(declaration_of<Record>.fields);
template <class Record, std::size_t Index>
using FieldDeclaration = std::remove_cvref_t<decltype(field_declaration<Record, Index>)>;

// Calls `visit` with every field declaration of `Record` at once, in order.
template <class Record, class Visit>
constexpr decltype(auto) apply_fields(Visit&& visit) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...> /*fields*/)->decltype(auto) {
        return visit(field_declaration<Record, Index>...);
    }
    (std::make_index_sequence<field_count<Record>>{});
}

// Calls `visit` with each field declaration of `Record`, in order. When
// `visit` returns a bool, false stops the walk and is returned.
template <class Record, class Visit>
constexpr bool for_each_field(Visit&& visit) {
    return apply_fields<Record>([&](const auto&... field) {
        [[maybe_unused]] const auto one = [&](const auto& each) {
            if constexpr (std::is_same_v<decltype(visit(each)), bool>) {
                return visit(each);
            } else {
                visit(each);
                return true;
            }
        };
        return (one(field) && ...);
    });
}

// "3 members, 2 declared": what a record holds beside what its declaration
// says, for the fault that stops a build where they differ.
consteval FaultText counted(std::size_t members, std::size_t declared) {
    return FaultText()
        .append_number(members)
        .append(members == 1 ? " member, " : " members, ")
        .append_number(declared)
        .append(" declared");
}

// The first member of a record that no field declares, by name; none when
// each is declared or the members cannot be named.
template <class Record>
consteval std::optional<std::string_view> undeclared_member() {
    std::optional<std::string_view> undeclared;
    for (const std::string_view member : member_names<Record>()) {
        bool declared = false;
        for_each_field<Record>([&](const auto& field) { declared = declared || field.id == member; });
        if (!declared && !undeclared) {
            undeclared = member;
        }
    }
    return undeclared;
}

// The first fault of a record's members against its declaration: a member
// that two fields declare, named; a record that cannot be compared; or a
// member no field declares (the grammar would leave it out: never parsed,
// shown or written back).
template <class Record>
consteval Fault member_fault() {
    Fault fault{};
    apply_fields<Record>([&](const auto&... field) {
        [[maybe_unused]] const auto twice = [&](const auto& one) {
            using One = std::remove_cvref_t<decltype(one)>;
            const auto same = [](const auto& other) {
                using Other = std::remove_cvref_t<decltype(other)>;
                if constexpr (std::is_same_v<decltype(One::member), decltype(Other::member)>) {
                    return One::member == Other::member;
                } else {
                    return false;
                }
            };
            if (!fault.found() && (0 + ... + static_cast<int>(same(field))) > 1) {
                fault = Fault::of("member_declared_twice", type_name<Record>(), One::id, "one field a member");
            }
        };
        (twice(field), ...);
    });
    // A member type that does not fit has stopped the build already; it may
    // be what cannot be compared.
    bool every_member_fits = true;
    for_each_field<Record>([&](const auto& one) {
        every_member_fits = every_member_fits && !passed_by<std::remove_cvref_t<decltype(one)>>;
    });
    if (!fault.found() && every_member_fits && !std::equality_comparable<Record>) {
        // Records are compared (a test's expected record, a caller's); the
        // standard library's error would name neither the record nor the fix.
        fault = Fault::of("record_not_comparable", type_name<Record>(),
                          "operator==", "declare bool operator==(const Record&) const = default");
    }
    if (!fault.found() && member_count<Record>() != field_count<Record>) {
        const std::optional<std::string_view> undeclared = undeclared_member<Record>();
        fault = Fault::of("member_not_declared", type_name<Record>(),
                          undeclared ? FaultText(*undeclared) : counted(member_count<Record>(), field_count<Record>),
                          "declare it, or the grammar leaves it out");
    }
    return fault;
}

// The arguments of a record's fields, in field order.
template <class Record>
consteval std::size_t argument_count() {
    std::size_t count = 0;
    for_each_field<Record>(
        [&](const auto& field) { count += is_nested<std::remove_cvref_t<decltype(field)>> ? 0 : 1; });
    return count;
}
template <class Record>
inline constexpr auto collected_arguments = [] {
    std::array<Arg, argument_count<Record>()> table{};
    std::size_t next = 0;
    for_each_field<Record>([&](const auto& field) {
        if constexpr (!is_nested<std::remove_cvref_t<decltype(field)>>) {
            table[next++] = field.arg;
        }
    });
    return table;
}();

// One fault a record: of its members first, as a member declared twice is
// an argument declared twice as well.
template <class Record>
consteval Fault record_fault() {
    const Fault members = member_fault<Record>();
    return members.found() ? members
                           : argument_fault(declaration_of<Record>.settings.name, collected_arguments<Record>);
}
// Stops the build at a fault of `Record`. Only the unit that builds the
// grammar asks, so a fault is one error however many units read the records.
template <class Record>
consteval bool record_is_sound() {
    return no_fault<record_fault<Record>()>();
}
template <class Record>
inline constexpr const auto& argument_table = collected_arguments<Record>;

// The argument a field is parsed from: the very one the grammar declares.
template <class Declared>
consteval const Arg& argument_of() {
    using Record = typename Declared::record;
    for (const Arg& arg : argument_table<Record>) {
        if (arg.id == Declared::id) {
            return arg;
        }
    }
    return argument_table<Record>.front();
}

// The default the declaration of `Member`'s field gives; none when it gives
// none.
template <auto Member>
consteval std::string_view declared_default_text() {
    using Record = typename member_traits<decltype(Member)>::record;
    std::string_view text;
    for_each_field<Record>([&](const auto& field) {
        using Declared = std::remove_cvref_t<decltype(field)>;
        if constexpr (!is_nested<Declared> &&
                      std::is_same_v<std::remove_const_t<decltype(Declared::member)>, decltype(Member)>) {
            if (Declared::member == Member) {
                text = field.arg.default_value;
            }
        }
    });
    return text;
}

// A member's initial value when its field declares a default, so that the
// default is written once, in the declaration, and a record a caller builds
// (Poll{.id = "x"}) is the one its shortest command line parses into:
//   std::uint64_t timeout = declared_default<&Poll::timeout>();
// The return type is spelled out, so that the record's definition does not
// need the declaration, which follows it.
template <auto Member>
typename member_traits<decltype(Member)>::type declared_default() {
    using Record = typename member_traits<decltype(Member)>::record;
    using T = typename member_traits<decltype(Member)>::type;
    static constexpr std::string_view text = declared_default_text<Member>();
    if constexpr (text.empty()) {
        static_assert(no_fault<Fault::of("member_has_no_default", type_name<Record>(), member_name<Member>(),
                                         "declare with_default, or give the member its own initialiser")>());
        return T{};
    } else {
        return ValueTrait<T>::read(text);
    }
}

// How a missing value is named in messages: by its field's name, or by the
// long name a declaration gave the field instead of it.
template <class Declared>
consteval std::string_view reported_name() {
    const Arg& arg = argument_of<Declared>();
    const bool renamed = arg.long_name != spelled_name<Declared::member, dashed>();
    return arg.kind != ArgKind::positional && renamed ? arg.long_name : Declared::id;
}

template <class Variant, std::size_t... I>
consteval auto subcommand_names(std::index_sequence<I...> /*alternatives*/) {
    return std::array<std::string_view, sizeof...(I)>{subcommand_name<std::variant_alternative_t<I, Variant>>...};
}

// The subcommand names of a variant's alternatives, in declaration order.
template <class Variant>
inline constexpr auto names_of = subcommand_names<Variant>(std::make_index_sequence<std::variant_size_v<Variant>>{});

}  // namespace yav::argparse
