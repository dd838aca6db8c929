#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

// What the compiler tells of a record's members, for the declaration and
// its faults: a member's name, a record's name, how many members a record
// has and what they are called. Names are read from the signature the
// compiler writes for a function (g++ and clang both spell the parts needed).
namespace yav::argparse {

// The name of a data member, as the compiler spells it in a signature:
// "... Member = &tool::Fork::period ...".
template <auto Member>
consteval std::string_view member_name() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("Member = &");
    const std::string_view named = signature.substr(start, signature.find_first_of(";]", start) - start);
    return named.substr(named.rfind("::") + 2);
}

// The unqualified name of a record type: "Start" for tool::Start.
template <class T>
consteval std::string_view type_name() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("T = ") + 4;
    const std::string_view named = signature.substr(start, signature.find_first_of(";]", start) - start);
    // The compiler may leave out the namespaces this function shares with T.
    const std::size_t scope = named.rfind("::");
    return scope == std::string_view::npos ? named : named.substr(scope + 2);
}

// How many members an aggregate has: the most initialisers it takes, each a
// value that converts to any type (declared only, for the unevaluated test).
struct AnyMember {
    template <class T>
    operator T() const;  // NOLINT(google-explicit-constructor)
};
template <class T, std::size_t... Index>
consteval bool takes_initialisers(std::index_sequence<Index...> /*initialisers*/) {
    return requires {
        T{(static_cast<void>(Index), AnyMember{})...};
    };
}
template <class T, std::size_t Count = 0>
consteval std::size_t member_count() {
    if constexpr (takes_initialisers<T>(std::make_index_sequence<Count + 1>{})) {
        return member_count<T, Count + 1>();
    } else {
        return Count;
    }
}

// Each member of a record by its place, read from a record that is declared
// and never defined: only its members' addresses are taken, while
// compiling, so no record is made and none need be constructible then. (So
// a record of a type without linkage, in an unnamed namespace, cannot be
// named by clang.) A record of more members than the branches here has its
// members counted, not named.
template <class Record>
extern const Record no_record;

inline constexpr std::size_t most_named_members = 12;

template <std::size_t Index, std::size_t Count, class Record>
constexpr const auto& member_at(const Record& r) {
    // clang-format off
    if constexpr (Count == 1) { const auto& [m0] = r; return std::get<Index>(std::tie(m0)); }
    else if constexpr (Count == 2) { const auto& [m0, m1] = r; return std::get<Index>(std::tie(m0, m1)); }
    else if constexpr (Count == 3) { const auto& [m0, m1, m2] = r; return std::get<Index>(std::tie(m0, m1, m2)); }
    else if constexpr (Count == 4) { const auto& [m0, m1, m2, m3] = r; return std::get<Index>(std::tie(m0, m1, m2, m3)); }
    else if constexpr (Count == 5) { const auto& [m0, m1, m2, m3, m4] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4)); }
    else if constexpr (Count == 6) { const auto& [m0, m1, m2, m3, m4, m5] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5)); }
    else if constexpr (Count == 7) { const auto& [m0, m1, m2, m3, m4, m5, m6] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5, m6)); }
    else if constexpr (Count == 8) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5, m6, m7)); }
    else if constexpr (Count == 9) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8)); }
    else if constexpr (Count == 10) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9)); }
    else if constexpr (Count == 11) { const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)); }
    else { static_assert(Count == most_named_members); const auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = r; return std::get<Index>(std::tie(m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)); }
    // clang-format on
}

// A member's address, wrapped: clang takes a pointer to a subobject as a
// template argument only inside a class.
template <class T>
struct MemberAddress {
    const T* address;
};

// The member a wrapped address points to, by name: "... = MemberAddress<bool>{(&
// no_record<Doctor>.Doctor::fix)}" (g++), "... = {&no_record.fix}" (clang).
template <auto Wrapped>
consteval std::string_view member_name_at() {
    const std::string_view signature = __PRETTY_FUNCTION__;
    const std::size_t start = signature.find("Wrapped = ");
    std::string_view named = signature.substr(start, signature.find_first_of(";]", start) - start);
    while (named.ends_with(')') || named.ends_with('}')) {
        named.remove_suffix(1);
    }
    return named.substr(named.find_last_of(".:") + 1);
}

// The names of a record's members in order; none for a record of more
// members than are named.
template <class Record>
consteval auto member_names() {
    constexpr std::size_t count = member_count<Record>();
    if constexpr (count == 0 || count > most_named_members) {
        return std::array<std::string_view, 0>{};
    } else {
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"  // never defined, by design
#endif
        return []<std::size_t... Index>(std::index_sequence<Index...> /*members*/) {
            return std::array<std::string_view, count>{
                member_name_at<MemberAddress<std::remove_cvref_t<decltype(member_at<Index, count>(no_record<Record>))>>{
                    &member_at<Index, count>(no_record<Record>)}>()...};
        }
        (std::make_index_sequence<count>{});
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    }
}

}  // namespace yav::argparse
