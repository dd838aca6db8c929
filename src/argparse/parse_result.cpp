/*
 * Stores the words matched to one command level's arguments and hands them out once, with the
 * chosen subcommand's result nested inside. Adding and taking both pass through checked(), which
 * identifies an argument by its address in the declared array, so a copy of a declared Arg is
 * refused. Taking marks entries instead of erasing them, so a second take of the same argument
 * finds nothing. A misuse of this interface ends the process rather than returning an error.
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
    // A string_view need not end in a null byte, so each length is passed as the precision, which
    // printf requires to be an int.
    std::fprintf(stderr, "argparse: programming fault: argument '%.*s' %.*s\n", static_cast<int>(id.size()), id.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

std::string type_mismatch(const ValueType& declared, const ValueType& asked) {
    std::string what = "is declared as ";
    what.append(declared.name).append(" but was asked for as ").append(asked.name);
    return what;
}

}  // namespace

ParseResult::ParseResult(std::span<const Arg> declared, Allocator allocator)
    : declared_(declared), entries_(allocator), subcommand_(allocator) {}

void ParseResult::add(const Arg& arg, std::string_view word) {
    // Passing the argument's own type makes the type comparison hold trivially; only the
    // membership check matters here.
    const Arg& declared = checked(arg, *arg.type);
    if (!declared.type->accepts(word)) {
        programming_fault(arg.id, "is given a word its type " + std::string(declared.type->name) + " refuses");
    }
    entries_.push_back(Entry{&declared, word, false});
}

const Arg& ParseResult::checked(const Arg& arg, const ValueType& asked) const {
    // std::less: a total order even for pointers into other arrays.
    const std::less<> before;
    // The range is half-open: with no declared arguments both ends coincide and every argument is
    // refused.
    if (before(&arg, declared_.data()) || !before(&arg, declared_.data() + declared_.size())) {
        programming_fault(arg.id, "is not declared by this command");
    }
    // One descriptor exists for each trait, so the address names the type.
    if (arg.type != &asked) {
        programming_fault(arg.id, type_mismatch(*arg.type, asked));
    }
    return arg;
}

void ParseResult::set_subcommand(std::string_view name, ParseResult result) {
    subcommand_.clear();
    subcommand_.push_back(SubcommandMatch{name, std::move(result)});
}

ParseResult& ParseResult::choose_subcommand(std::string_view name, std::span<const Arg> declared) {
    subcommand_.clear();
    // The child gets this level's allocator, so nested levels draw on the same memory resource.
    // The returned reference lasts only until the subcommand is replaced or taken.
    subcommand_.push_back(SubcommandMatch{name, ParseResult(declared, entries_.get_allocator())});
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
    // Moving from the element leaves it in place; clearing makes subcommand_name() report none
    // afterwards.
    subcommand_.clear();
    return taken;
}

SubcommandMatch* ParseResult::chosen_subcommand() {
    return subcommand_.empty() ? nullptr : &subcommand_.front();
}

std::optional<std::string_view> ParseResult::take_entry(const Arg& arg, const ValueType& asked) {
    const Arg* const declared = &checked(arg, asked);
    std::optional<std::string_view> first;
    for (Entry& entry : entries_) {
        if (entry.arg == declared && !entry.taken) {
            if (!first) {
                first = entry.word;
            }
            // Later entries are marked too: after adding "a" and "b", the first call returns "a"
            // and the next returns nothing.
            entry.taken = true;
        }
    }
    return first;
}

std::optional<std::vector<std::string>> ParseResult::take_strings(const Arg& arg) {
    const Arg* const declared = &checked(arg, value_type_of<std::string>);
    const auto is_mine = [declared](const Entry& entry) { return entry.arg == declared && !entry.taken; };
    // Counting first allows one exact reservation and tells "nothing left" (nullopt) from a list
    // of values.
    const auto count = static_cast<std::size_t>(std::ranges::count_if(entries_, is_mine));
    if (count == 0) {
        return std::nullopt;
    }
    std::vector<std::string> values;
    values.reserve(count);
    for (Entry& entry : entries_) {
        if (is_mine(entry)) {
            values.emplace_back(entry.word);
            entry.taken = true;
        }
    }
    return values;
}

}  // namespace yav::argparse
