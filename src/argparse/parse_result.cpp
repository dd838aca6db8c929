#include "argparse/parse_result.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace argparse {
namespace {

std::string_view type_name(ValueType type) {
    switch (type) {
        case ValueType::boolean: return "boolean";
        case ValueType::string: return "string";
        case ValueType::u64: return "u64";
        case ValueType::u32: return "u32";
        case ValueType::path: return "path";
    }
    return "unknown";
}

// Asking for what the grammar does not declare is a bug in the caller, not
// bad input: stop at once, naming the id.
[[noreturn]] void programming_fault(std::string_view id, std::string_view what) {
    std::fprintf(stderr, "argparse: programming fault: argument '%.*s' %.*s\n", static_cast<int>(id.size()), id.data(),
                 static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace

ParseResult::ParseResult(std::span<const Arg> declared, Allocator allocator)
    : declared_(declared), entries_(allocator), subcommand_(allocator) {}

const Arg& ParseResult::declared_arg(std::string_view id, ValueType asked) const {
    for (const Arg& arg : declared_) {
        if (arg.id == id) {
            if (arg.type != asked) {
                std::string what = "is declared as ";
                what.append(type_name(arg.type)).append(" but was asked for as ").append(type_name(asked));
                programming_fault(id, what);
            }
            return arg;
        }
    }
    programming_fault(id, "is not declared by this command");
}

void ParseResult::add(std::string_view id, Value value) {
    static constexpr ValueType types_by_index[] = {ValueType::boolean, ValueType::u64, ValueType::u32,
                                                   ValueType::string, ValueType::path};
    const Arg& arg = declared_arg(id, types_by_index[value.index()]);
    entries_.push_back(Entry{&arg, std::move(value), false});
}

void ParseResult::set_subcommand(std::string_view name, ParseResult result) {
    subcommand_.clear();
    subcommand_.push_back(SubcommandMatch{name, std::move(result)});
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

std::optional<Value> ParseResult::take_entry(std::string_view id, ValueType asked) {
    const Arg* arg = &declared_arg(id, asked);
    std::optional<Value> first;
    for (Entry& entry : entries_) {
        if (entry.arg == arg && !entry.taken) {
            if (!first) {
                first = std::move(entry.value);
            }
            entry.taken = true;
        }
    }
    return first;
}

template <class T>
std::optional<T> ParseResult::take_one(std::string_view id) {
    auto entry = take_entry(id, type_of<T>());
    if (!entry) {
        return std::nullopt;
    }
    return std::get<T>(std::move(*entry));
}

template std::optional<bool> ParseResult::take_one<bool>(std::string_view id);
template std::optional<std::uint64_t> ParseResult::take_one<std::uint64_t>(std::string_view id);
template std::optional<std::uint32_t> ParseResult::take_one<std::uint32_t>(std::string_view id);
template std::optional<std::string> ParseResult::take_one<std::string>(std::string_view id);
template std::optional<Path> ParseResult::take_one<Path>(std::string_view id);

std::optional<std::vector<std::string>> ParseResult::take_strings(std::string_view id) {
    const Arg* arg = &declared_arg(id, ValueType::string);
    const auto is_mine = [arg](const Entry& entry) { return entry.arg == arg && !entry.taken; };
    const auto count = static_cast<std::size_t>(std::ranges::count_if(entries_, is_mine));
    if (count == 0) {
        return std::nullopt;
    }
    std::vector<std::string> values;
    values.reserve(count);
    for (Entry& entry : entries_) {
        if (is_mine(entry)) {
            values.push_back(std::get<std::string>(std::move(entry.value)));
            entry.taken = true;
        }
    }
    return values;
}

}  // namespace argparse
