/*
 * Keeps one command level's values as a flat list of entries in the order they were added, each
 * pointing at its declared argument, and gives them up by move. Adding and taking both go through
 * one check of the argument's identity and type. Taking marks entries rather than erasing them, so
 * asking again for the same argument finds nothing.
 */
#include "yav/argparse/parse_result.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace yav::argparse {
namespace {

// Asking for what the grammar does not declare is a bug in the caller, not
// bad input: stop at once, naming the id.
[[noreturn]] void programming_fault(std::string_view id, std::string_view what) {
    std::fprintf(stderr, "argparse: programming fault: argument '%.*s' %.*s\n", static_cast<int>(id.size()), id.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

std::string type_mismatch(ValueType declared, ValueType asked) {
    std::string what = "is declared as ";
    what.append(type_name(declared)).append(" but was asked for as ").append(type_name(asked));
    return what;
}

// Relies on all_value_types listing the types in the same order as the alternatives of Value.
ValueType type_held(const Value& value) {
    return all_value_types[value.index()];
}

}  // namespace

ParseResult::ParseResult(std::span<const Arg> declared, Allocator allocator)
    : declared_(declared), entries_(allocator), subcommand_(allocator) {}

void ParseResult::add(const Arg& arg, Value value) {
    const Arg& declared = checked(arg, type_held(value));
    entries_.push_back(Entry{&declared, std::move(value), false});
}

const Arg& ParseResult::checked(const Arg& arg, ValueType asked) const {
    // std::less: a total order even for pointers into other arrays.
    const std::less<> before;
    // Membership goes by address within [data, data + size), so a copy with the same id is
    // refused, and an empty declaration refuses every argument.
    if (before(&arg, declared_.data()) || !before(&arg, declared_.data() + declared_.size())) {
        programming_fault(arg.id, "is not declared by this command");
    }
    if (arg.type != asked) {
        programming_fault(arg.id, type_mismatch(arg.type, asked));
    }
    return arg;
}

void ParseResult::set_subcommand(std::string_view name, ParseResult result) {
    // Clearing first keeps at most one subcommand; `result` came by value, so this cannot destroy
    // it.
    subcommand_.clear();
    subcommand_.push_back(SubcommandMatch{name, std::move(result)});
}

ParseResult& ParseResult::choose_subcommand(std::string_view name, std::span<const Arg> declared) {
    subcommand_.clear();
    subcommand_.push_back(SubcommandMatch{name, ParseResult(declared, entries_.get_allocator())});
    // The reference lasts only until the subcommand is next replaced or taken.
    return subcommand_.front().result;
}

std::optional<std::string_view> ParseResult::subcommand_name() const {
    if (subcommand_.empty()) {
        return std::nullopt;
    }
    return subcommand_.front().name;
}

std::optional<SubcommandMatch> ParseResult::take_subcommand() {
    if (subcommand_.empty()) {
        return std::nullopt;
    }
    std::optional<SubcommandMatch> taken(std::move(subcommand_.front()));
    subcommand_.clear();
    return taken;
}

SubcommandMatch* ParseResult::chosen_subcommand() {
    return subcommand_.empty() ? nullptr : &subcommand_.front();
}

// With entries a and b for one argument, this returns a and marks both, so b is dropped and the
// next call gives null. The pointer leads into entries_, so move from it before adding more.
Value* ParseResult::take_entry(const Arg& arg, ValueType asked) {
    const Arg* const declared = &checked(arg, asked);
    Value* first = nullptr;
    for (Entry& entry : entries_) {
        if (entry.arg == declared && !entry.taken) {
            if (first == nullptr) {
                first = &entry.value;
            }
            entry.taken = true;
        }
    }
    return first;
}

std::optional<std::vector<std::string>> ParseResult::take_strings(const Arg& arg) {
    const Arg* const declared = &checked(arg, ValueType::string);
    const auto is_mine = [declared](const Entry& entry) { return entry.arg == declared && !entry.taken; };
    // Counting first tells "no value" from a list and sizes the vector once.
    const auto count = static_cast<std::size_t>(std::ranges::count_if(entries_, is_mine));
    if (count == 0) {
        return std::nullopt;
    }
    std::vector<std::string> values;
    values.reserve(count);
    for (Entry& entry : entries_) {
        if (is_mine(entry)) {
            // Cannot throw: add() admits only values of the declared type, which checked() found
            // to be string.
            values.push_back(std::get<std::string>(std::move(entry.value)));
            entry.taken = true;
        }
    }
    return values;
}

}  // namespace yav::argparse
