#include "argparse/parser.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "argparse/escape.hpp"
#include "argparse/help.hpp"
#include "argparse/suggest.hpp"
#include "argparse/utf8.hpp"

namespace argparse {
namespace {

// A word taken for an argument, checked against its type once the words run
// out (so that a later --help still wins over a bad value).
struct Pending {
    const Arg* arg;
    std::string_view raw;
};

// One command of the chosen path with what the words gave it so far.
struct Level {
    const Command* command;
    std::pmr::vector<Pending> pending;
    std::pmr::vector<bool> given;       // by declared argument, so no lookup scans `pending`
    std::size_t positionals_taken = 0;  // how many declared positionals have a word
    bool trailing = false;              // every later word belongs to the last positional
};

// Number syntax: an optional sign, then one or more decimal digits.
enum class NumberFault : std::uint8_t { none, empty, invalid_digit, too_large, too_small };

// Decimal digits only, no sign.
NumberFault parse_digits(std::string_view text, std::uint64_t& value) {
    if (text.empty()) {
        return NumberFault::empty;
    }
    if (!std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
        return NumberFault::invalid_digit;
    }
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc{} ? NumberFault::none : NumberFault::too_large;
}

NumberFault parse_u64(std::string_view text, std::uint64_t& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return parse_digits(text, value);
}

NumberFault parse_i64(std::string_view text, std::int64_t& value) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || negative)) {
        text.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    if (const NumberFault fault = parse_digits(text, magnitude); fault != NumberFault::none) {
        return fault == NumberFault::too_large && negative ? NumberFault::too_small : fault;
    }
    constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > max + (negative ? 1 : 0)) {
        return negative ? NumberFault::too_small : NumberFault::too_large;
    }
    // Negating in unsigned arithmetic reaches INT64_MIN without overflow.
    value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return NumberFault::none;
}

std::string_view describe(NumberFault fault) {
    switch (fault) {
        case NumberFault::empty: return "cannot parse integer from empty string";
        case NumberFault::invalid_digit: return "invalid digit found in string";
        case NumberFault::too_large: return "number too large to fit in target type";
        case NumberFault::too_small: return "number too small to fit in target type";
        case NumberFault::none: break;
    }
    return "";
}

class Parser {
public:
    Parser(const Command& root, std::span<const std::string_view> words, ParseResult::Allocator allocator,
           const Style& style)
        : words_(words), allocator_(allocator), style_(style), levels_(allocator) {
        // Room for the usual depth (root, command, subcommand) without regrowing.
        levels_.reserve(3);
        path_.reserve(3);
        enter(root);
    }

    Result<ParseResult> run() {
        if (words_.size() <= 1 && levels_.back().command->shows_help_when_empty()) {
            return help_outcome(ErrorKind::display_help_on_empty);
        }
        while (next_ < words_.size()) {
            if (auto failure = read_word(words_[next_++])) {
                return std::move(*failure);
            }
        }
        return finish();
    }

private:
    using Failure = std::optional<Error>;

    void enter(const Command& command) {
        std::pmr::vector<Pending> pending(allocator_);
        pending.reserve(std::min(words_.size(), std::size_t{8}));
        std::pmr::vector<bool> given(command.arguments().size(), false, allocator_);
        levels_.push_back(Level{&command, std::move(pending), std::move(given), 0, false});
        path_.push_back(&command);
    }

    Level& level() { return levels_.back(); }
    const Command& command() { return *levels_.back().command; }

    Error fail(ErrorKind kind, std::string_view detail) { return Error{kind, frame_error(detail, path_, style_)}; }

    Error help_outcome(ErrorKind kind) { return Error{kind, render_help(path_, style_)}; }

    Failure read_word(std::string_view word) {
        Level& current = level();
        if (current.trailing) {
            current.pending.push_back(Pending{current.pending.back().arg, word});
            return std::nullopt;
        }
        if (!options_ended_ && word == "--") {
            options_ended_ = true;
            return std::nullopt;
        }
        if (!options_ended_ && word.size() > 1 && word.front() == '-') {
            return word[1] == '-' ? read_long(word) : read_short(word);
        }
        return read_free_word(word);
    }

    Failure read_free_word(std::string_view word) {
        Level& current = level();
        const Command& cmd = command();
        if (cmd.has_subcommands() && current.positionals_taken == 0 && !options_ended_) {
            if (word == help_subcommand_name) {
                return read_help_subcommand();
            }
            if (const Command* child = cmd.find_subcommand(word)) {
                enter(*child);
                if (next_ == words_.size() && child->shows_help_when_empty()) {
                    return help_outcome(ErrorKind::display_help_on_empty);
                }
                return std::nullopt;
            }
        }
        if (const Arg* arg = next_positional(current)) {
            take(current, *arg, word);
            if (!arg->multiple) {
                ++current.positionals_taken;
            } else if (arg->trailing_words) {
                current.trailing = true;
            }
            return std::nullopt;
        }
        if (!utf8::is_valid(word)) {
            return fail(ErrorKind::invalid_utf8, "invalid UTF-8 was detected in the word " + quoted(word));
        }
        if (cmd.has_subcommands() && current.positionals_taken == 0) {
            return unrecognized_subcommand(word);
        }
        return fail(ErrorKind::unknown_argument, "unexpected argument " + quoted(word) + " found");
    }

    // `help NAME...` shows the help of the named command below this one.
    Failure read_help_subcommand() {
        while (next_ < words_.size()) {
            const std::string_view word = words_[next_++];
            const Command* child = command().find_subcommand(word);
            if (child == nullptr) {
                return unrecognized_subcommand(word);
            }
            enter(*child);
        }
        return help_outcome(ErrorKind::display_help);
    }

    Failure read_long(std::string_view word) {
        const std::string_view body = word.substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const std::optional<std::string_view> attached =
            equals == std::string_view::npos ? std::nullopt : std::optional(body.substr(equals + 1));
        if (name == "help") {
            return help_outcome(ErrorKind::display_help);
        }
        if (name == "version" && !command().version_text().empty()) {
            return Error{ErrorKind::display_version, render_version(command())};
        }
        const auto& args = command().arguments();
        const auto match = std::ranges::find_if(args, [name](const Arg& arg) {
            return arg.kind != ArgKind::positional &&
                   (arg.long_name == name || (!arg.hidden_long_alias.empty() && arg.hidden_long_alias == name));
        });
        if (match == args.end()) {
            return unexpected_option(word.substr(0, 2 + name.size()));
        }
        return take_named(*match, attached);
    }

    Failure read_short(std::string_view word) {
        const char letter = word[1];
        if (word.size() == 2 && letter == 'h') {
            return help_outcome(ErrorKind::display_help);
        }
        if (word.size() == 2 && letter == 'V' && !command().version_text().empty()) {
            return Error{ErrorKind::display_version, render_version(command())};
        }
        const auto& args = command().arguments();
        const auto match = std::ranges::find_if(
            args, [letter](const Arg& arg) { return arg.kind != ArgKind::positional && arg.short_name == letter; });
        if (match == args.end()) {
            return unknown_short(word);
        }
        std::string_view rest = word.substr(2);
        std::optional<std::string_view> attached;
        if (!rest.empty()) {
            attached = rest.front() == '=' ? rest.substr(1) : rest;
        }
        return take_named(*match, attached);
    }

    Failure take_named(const Arg& arg, std::optional<std::string_view> attached) {
        Level& current = level();
        if (is_given(current, arg)) {
            return fail(ErrorKind::duplicate_argument,
                        "the argument '" + display_name(arg) + "' cannot be used multiple times");
        }
        if (arg.kind == ArgKind::flag) {
            if (attached) {
                return fail(ErrorKind::unexpected_value, "unexpected value " + quoted(*attached) + " for '" +
                                                             display_name(arg) + "' found; no more were expected");
            }
            take(current, arg, {});
            return std::nullopt;
        }
        if (!attached) {
            const bool has_next = next_ < words_.size();
            const std::string_view next_word = has_next ? words_[next_] : std::string_view{};
            if (!has_next || (next_word.size() > 1 && next_word.front() == '-')) {
                std::string detail = "a value is required for '" + display_name(arg) + "' but none was supplied";
                if (has_next) {
                    detail += "\n\n  tip: to pass " + quoted(next_word) + " as a value, use '--" +
                              std::string(arg.long_name) + "=";
                    append_escaped(detail, next_word);
                    detail += "'";
                }
                return fail(ErrorKind::value_required, detail);
            }
            attached = next_word;
            ++next_;
        }
        take(current, arg, *attached);
        return std::nullopt;
    }

    // Names the unknown letter as a whole code point; a word that reads as a
    // negative number is named whole, with the way to pass it as a value.
    Error unknown_short(std::string_view word) {
        const std::string_view digits = word.substr(1);
        if (next_positional(level()) != nullptr &&
            std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return fail(ErrorKind::unknown_argument, "unexpected argument " + quoted(word) +
                                                         " found\n\n  tip: to pass " + quoted(word) +
                                                         " as a value, use '-- " + quoted(word).substr(1));
        }
        const std::string_view letter = word.substr(0, 1 + utf8::decode(word, 1).length);
        return fail(ErrorKind::unknown_argument, "unexpected argument " + quoted(letter) + " found");
    }

    // Suggests the nearest visible name; hidden subcommands and aliases are
    // never offered.
    Error unrecognized_subcommand(std::string_view word) {
        std::pmr::vector<std::string_view> names(allocator_);
        for (const Command& child : command().subcommands()) {
            if (!child.is_hidden()) {
                names.push_back(child.name());
            }
        }
        names.push_back(help_subcommand_name);
        std::string detail = "unrecognized subcommand " + quoted(word);
        if (const auto near = closest_match(word, names)) {
            detail.append("\n\n  tip: a similar subcommand exists: '").append(*near).append("'");
        }
        return fail(ErrorKind::invalid_subcommand, detail);
    }

    // Compares long names without their dashes, which every candidate
    // shares; the standard --help and --version are not offered.
    Error unexpected_option(std::string_view option) {
        std::pmr::vector<std::string_view> names(allocator_);
        for (const Arg& arg : command().arguments()) {
            if (arg.kind != ArgKind::positional) {
                names.push_back(arg.long_name);
            }
        }
        std::string detail = "unexpected argument " + quoted(option) + " found";
        if (const auto near = closest_match(option.substr(2), names)) {
            detail.append("\n\n  tip: a similar argument exists: '--").append(*near).append("'");
        }
        return fail(ErrorKind::unknown_argument, detail);
    }

    static std::size_t index_of(const Level& lvl, const Arg& arg) {
        return static_cast<std::size_t>(&arg - lvl.command->arguments().data());
    }
    static bool is_given(const Level& lvl, const Arg& arg) { return lvl.given[index_of(lvl, arg)]; }
    static void take(Level& lvl, const Arg& arg, std::string_view raw) {
        lvl.pending.push_back(Pending{&arg, raw});
        lvl.given[index_of(lvl, arg)] = true;
    }

    static const Arg* next_positional(const Level& lvl) {
        std::size_t index = 0;
        for (const Arg& arg : lvl.command->arguments()) {
            if (arg.kind == ArgKind::positional && index++ == lvl.positionals_taken) {
                return &arg;
            }
        }
        return nullptr;
    }

    Result<ParseResult> finish() {
        for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
            if (auto failure = check_complete(depth)) {
                return std::move(*failure);
            }
        }
        std::optional<ParseResult> below;
        for (std::size_t depth = levels_.size(); depth-- > 0;) {
            auto result = convert_level(depth);
            if (!result) {
                return std::move(result).error();
            }
            if (below) {
                result.value().set_subcommand(levels_[depth + 1].command->name(), std::move(*below));
            }
            below.emplace(std::move(result).value());
        }
        return std::move(*below);
    }

    Failure check_complete(std::size_t depth) {
        const Level& lvl = levels_[depth];
        const std::span<const Command* const> path(path_.data(), depth + 1);
        std::string missing;
        for (const Arg& arg : lvl.command->arguments()) {
            if (arg.required && !is_given(lvl, arg)) {
                missing.append("\n  ").append(display_name(arg));
            }
        }
        if (!missing.empty()) {
            return Error{ErrorKind::missing_required_argument,
                         frame_error("the following required arguments were not provided:" + missing, path, style_)};
        }
        if (depth + 1 == levels_.size() && lvl.command->requires_subcommand()) {
            std::string detail =
                "'" + path_name(path) + "' requires a subcommand but one was not provided\n  [subcommands: ";
            bool first = true;
            for (const Command& child : lvl.command->subcommands()) {
                if (!child.is_hidden()) {
                    detail.append(first ? "" : ", ").append(child.name());
                    first = false;
                }
            }
            detail.append("]");
            return Error{ErrorKind::missing_subcommand, frame_error(detail, path, style_)};
        }
        return std::nullopt;
    }

    Result<ParseResult> convert_level(std::size_t depth) {
        const Level& lvl = levels_[depth];
        const std::span<const Command* const> path(path_.data(), depth + 1);
        const std::span<const Arg> declared = lvl.command->arguments();
        ParseResult result(declared, allocator_);
        for (const Pending& pending : lvl.pending) {
            auto value = convert_value(*pending.arg, pending.raw, path);
            if (!value) {
                return std::move(value).error();
            }
            result.add(pending.arg->id, std::move(value).value());
        }
        for (const Arg& arg : declared) {
            if (is_given(lvl, arg)) {
                continue;
            }
            if (arg.kind == ArgKind::flag) {
                result.add(arg.id, false);
            } else if (!arg.default_value.empty()) {
                auto value = convert_value(arg, arg.default_value, path);
                if (!value) {
                    return std::move(value).error();
                }
                result.add(arg.id, std::move(value).value());
            }
        }
        return result;
    }

    [[nodiscard]] Result<Value> convert_value(const Arg& arg, std::string_view raw,
                                              std::span<const Command* const> path) const {
        const auto invalid = [&](std::string_view reason) {
            return Error{ErrorKind::invalid_value, frame_error("invalid value " + quoted(raw) + " for '" +
                                                                   display_name(arg) + "': " + std::string(reason),
                                                               path, style_)};
        };
        if (arg.kind == ArgKind::flag) {
            return Value{true};
        }
        if (arg.type == ValueType::path) {
            if (raw.empty()) {
                return invalid("a path must not be empty");
            }
            return Value{std::filesystem::path(std::string(raw))};
        }
        if (!utf8::is_valid(raw)) {
            return Error{ErrorKind::invalid_utf8, frame_error("invalid UTF-8 was detected in the value " + quoted(raw) +
                                                                  " of '" + display_name(arg) + "'",
                                                              path, style_)};
        }
        switch (arg.type) {
            case ValueType::u64: {
                std::uint64_t number = 0;
                if (const NumberFault fault = parse_u64(raw, number); fault != NumberFault::none) {
                    return invalid(describe(fault));
                }
                return Value{number};
            }
            case ValueType::u32: {
                std::int64_t number = 0;
                if (const NumberFault fault = parse_i64(raw, number); fault != NumberFault::none) {
                    return invalid(describe(fault));
                }
                if (number < 0 || number > std::numeric_limits<std::uint32_t>::max()) {
                    return invalid(std::to_string(number) + " is not in 0..=4294967295");
                }
                return Value{static_cast<std::uint32_t>(number)};
            }
            default: return Value{std::string(raw)};
        }
    }

    std::span<const std::string_view> words_;
    ParseResult::Allocator allocator_;
    Style style_;
    std::pmr::vector<Level> levels_;
    std::pmr::vector<const Command*> path_{allocator_};
    std::size_t next_ = 1;
    bool options_ended_ = false;
};

}  // namespace

Result<ParseResult> parse(const Command& root, std::span<const std::string_view> words,
                          ParseResult::Allocator allocator, const Style& style) {
    return Parser(root, words, allocator, style).run();
}

}  // namespace argparse
