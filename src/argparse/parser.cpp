#include "yav/argparse/parser.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "yav/argparse/help.hpp"
#include "yav/argparse/suggest.hpp"
#include "yav/argparse/utf8.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {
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
    ArenaVector<Pending> pending;
    ArenaVector<bool> given;            // by declared argument, so no lookup scans `pending`
    std::size_t positionals_taken = 0;  // how many declared positionals have a word
    bool trailing = false;              // every later word belongs to the last positional
};

bool is_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

class Parser {
public:
    Parser(const Command& root, std::span<const std::string_view> words, ParseResult::Allocator allocator)
        : words_(words), allocator_(allocator), levels_(allocator) {
        // Room for the usual depth (root, command, subcommand) without regrowing.
        levels_.reserve(3);
        path_.reserve(3);
        enter(root);
    }

    // Reads the words before the last one, the word under the cursor, and
    // says what that word may be. The cursor word is read only for a value
    // attached to an option ("--name=partial", "-mpartial").
    CursorContext run_to_cursor() {
        cursor_ = words_.size() - 1;
        CursorContext context;
        while (next_ < cursor_) {
            if (read_word(words_[next_++])) {
                return context;
            }
        }
        if (missing_value_) {
            return context;
        }
        const Level& current = level();
        context.path.assign(path_.begin(), path_.end());
        for (const Arg& arg : command().arguments()) {
            if (is_given(current, arg)) {
                context.given.push_back(&arg);
            }
        }
        context.options_ended = options_ended_ || current.trailing;
        context.positional = current.trailing ? current.pending.back().arg : next_positional(current);
        context.subcommand_may_come =
            command().has_subcommands() && current.positionals_taken == 0 && !options_ended_ && !current.trailing;
        if (next_ == cursor_ && !context.options_ended) {
            const std::string_view word = words_[next_++];
            if (word.size() > 1 && word.front() == '-' && word != "--") {
                // Only a value attached to an option matters here; a partial
                // name is the caller's to complete.
                static_cast<void>(word[1] == '-' ? read_long(word) : read_short(word));
            }
        }
        if (cursor_value_.arg != nullptr) {
            context.value_of = cursor_value_.arg;
            context.value_prefix = cursor_value_.prefix;
            // Still being typed, so not checked: it is the last word taken,
            // and nothing is entered after it.
            level().pending.pop_back();
        }
        if (command().chosen_action() == Action::show_help) {
            for (const Pending& pending : level().pending) {
                context.help_words.push_back(pending.raw);
            }
        }
        context.status = values_are_valid() ? CursorStatus::open : CursorStatus::values_refused;
        return context;
    }

    Result<ParseResult> run() {
        if (words_.size() <= 1 && levels_.back().command->shows_help_when_empty()) {
            return Error::help_on_empty(at());
        }
        while (next_ < words_.size()) {
            if (auto failure = read_word(words_[next_++])) {
                // Help and the version still win over a value missing
                // earlier; any other fault comes after it, so it is reported.
                return missing_value_ && !failure->is_informational() ? std::move(*missing_value_)
                                                                      : std::move(*failure);
            }
        }
        return finish();
    }

    // Tips are made only for an error that is shown: completing a line, or
    // checking the line a tip proposes, wants none.
    void without_tips() { tips_ = false; }

private:
    using Failure = std::optional<Error>;

    void enter(const Command& command) {
        ArenaVector<Pending> pending(allocator_);
        pending.reserve(std::min(words_.size(), std::size_t{8}));
        ArenaVector<bool> given(command.arguments().size(), false, allocator_);
        levels_.push_back(Level{&command, std::move(pending), std::move(given), 0, false});
        path_.push_back(&command);
    }

    Level& level() { return levels_.back(); }
    const Command& command() { return *levels_.back().command; }

    // The path to the command at `depth` (the current one by default), for
    // an error about it.
    [[nodiscard]] CommandPath at(std::size_t depth = npos) const {
        return {path_.data(), depth == npos ? path_.size() : depth + 1};
    }

    // Reading an argument with an action ends the parse with it.
    [[nodiscard]] Error act(Action action) const {
        return action == Action::show_version ? Error::version(at()) : Error::help(at());
    }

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
            if (const Command* child = cmd.find_subcommand(word)) {
                enter(*child);
                if (next_ == words_.size() && child->shows_help_when_empty()) {
                    return Error::help_on_empty(at());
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
                // Every word left is one of them: room for all at once.
                current.pending.reserve(current.pending.size() + (words_.size() - next_));
            }
            return std::nullopt;
        }
        // A word no argument takes is reported as what it is, escaped when
        // it is not UTF-8: a subcommand not recognised, or a word too many.
        if (cmd.has_subcommands() && current.positionals_taken == 0) {
            return unrecognized_subcommand(word);
        }
        return Error::unknown_argument(at(), word);
    }

    Failure read_long(std::string_view word) {
        const std::string_view body = word.substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const std::optional<std::string_view> attached =
            equals == std::string_view::npos ? std::nullopt : std::optional(body.substr(equals + 1));
        const ArgumentList args = command().all_arguments();
        const auto match = std::ranges::find_if(args, [name](const Arg& arg) {
            return arg.kind != ArgKind::positional &&
                   (arg.long_name == name || (!arg.hidden_long_alias.empty() && arg.hidden_long_alias == name));
        });
        if (match == args.end()) {
            // "--=x" names no option: the word is quoted as typed.
            return unexpected_option(name.empty() ? word : word.substr(0, 2 + name.size()), word);
        }
        return take_named(*match, attached, match->long_name != name);
    }

    // A group of short names, read in order: "-ab" is "-a -b". An option
    // takes the rest of the word as its value ("-mtext", "-m=text") or the
    // next word; the first letter that ends the parse decides.
    Failure read_short(std::string_view word) {
        const ArgumentList args = command().all_arguments();
        for (std::size_t pos = 1; pos < word.size();) {
            const char letter = word[pos];
            const auto match = std::ranges::find_if(args, [letter](const Arg& arg) {
                return arg.kind != ArgKind::positional && arg.short_name != '\0' && arg.short_name == letter;
            });
            if (match == args.end()) {
                return unknown_short(word, pos);
            }
            const std::string_view rest = word.substr(pos + 1);
            if (match->kind == ArgKind::option) {
                std::optional<std::string_view> attached;
                if (!rest.empty()) {
                    attached = rest.front() == '=' ? rest.substr(1) : rest;
                }
                return take_named(*match, attached);
            }
            if (!rest.empty() && rest.front() == '=') {
                return take_named(*match, rest.substr(1));
            }
            if (auto failure = take_named(*match, std::nullopt)) {
                return failure;
            }
            ++pos;
        }
        return std::nullopt;
    }

    // `by_alias`: the option was typed by its hidden alias, which its errors
    // then name, so that they speak of what the user wrote.
    Failure take_named(const Arg& arg, std::optional<std::string_view> attached, bool by_alias = false) {
        Level& current = level();
        const ArgumentRef typed{&arg, by_alias};
        if (arg.kind == ArgKind::flag) {
            if (attached) {
                return Error::unexpected_value(at(), typed, *attached);
            }
            if (arg.action != Action::store) {
                return act(arg.action);
            }
        }
        if (is_given(current, arg)) {
            return Error::duplicate_argument(at(), typed);
        }
        if (arg.kind == ArgKind::flag) {
            take(current, arg, {});
            return std::nullopt;
        }
        if (!attached) {
            if (next_ == words_.size()) {
                return Error::value_required(at(), typed, {});
            }
            const std::string_view next_word = words_[next_];
            if (next_word.size() > 1 && next_word.front() == '-') {
                // A value that starts with '-' comes only after '='. The word
                // is read for what it is, so a help flag there still wins;
                // the missing value is reported once the words are read.
                if (!missing_value_) {
                    missing_value_ = missing_value(typed, next_word);
                }
                return std::nullopt;
            }
            attached = next_word;
            ++next_;
        }
        if (cursor_ != npos && next_ == cursor_ + 1) {
            // The value is in the cursor word: all of it, or after "--name=" or "-n".
            cursor_value_ = CursorValue{&arg, static_cast<std::size_t>(attached->data() - words_[cursor_].data())};
        }
        take(current, arg, *attached);
        return std::nullopt;
    }

    struct CursorValue {
        const Arg* arg = nullptr;
        std::size_t prefix = 0;  // bytes of the cursor word before the value
    };

    // The option just read (the word before `next_`) without its value, the
    // word `next_word` after it starting with '-'. The tip attaches that
    // word with '=', when the line so mended would parse.
    Error missing_value(ArgumentRef typed, std::string_view next_word) {
        Error missing = Error::value_required(at(), typed, next_word);
        if (!tips_wanted()) {
            return missing;
        }
        const auto option = words_.begin() + static_cast<std::ptrdiff_t>(next_ - 1);
        ArenaVector<std::string_view> mended(words_.begin(), option, allocator_);
        if (option->size() > 2 && (*option)[1] != '-') {
            mended.push_back(option->substr(0, option->size() - 1));  // the flags grouped before it
        }
        const std::string attached = "--" + std::string(typed.arg->long_name) + "=" + std::string(next_word);
        mended.push_back(attached);
        mended.insert(mended.end(), option + 2, words_.end());
        // A line that ends in help "parses" whatever its value: the value
        // must also be one its type takes.
        if (refusal_of(*typed.arg->type, next_word) == Refusal::none && would_parse(mended)) {
            missing.tip = Tip::value_after_equals;
            missing.suggestions.push_back({Suggestion::Kind::long_option, std::string(typed.arg->long_name)});
        }
        return missing;
    }

    // A tip is only made for an error that will be shown: not while
    // completing, nor once a value missing earlier is the error to report.
    [[nodiscard]] bool tips_wanted() const { return tips_ && !missing_value_; }

    // True when `words` end well (a parse result, help or the version), so a
    // tip that proposes them works. No tips are made for them in turn.
    [[nodiscard]] bool would_parse(std::span<const std::string_view> words) const {
        Parser check(*levels_.front().command, words, allocator_);
        check.without_tips();
        const Result<ParseResult> outcome = check.run();
        return outcome || outcome.error().is_informational();
    }

    [[nodiscard]] bool values_are_valid() const {
        for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
            for (const Pending& pending : levels_[depth].pending) {
                if (refused_value(*pending.arg, pending.raw, depth)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Names the unknown letter of a group as a whole code point, or a word
    // that reads as a negative number whole. When the group's first letter is
    // unknown, the tip names where the option belongs, or how to pass the
    // whole word as a value if the next positional would take it.
    Error unknown_short(std::string_view word, std::size_t pos) {
        const std::string_view letter = word.substr(pos, utf8::decode(word, pos).length);
        const bool number = pos == 1 && is_digits(word.substr(1));
        Error unknown = Error::unknown_argument(at(), number ? word : "-" + std::string(letter));
        if (pos == 1 && tips_wanted() && !tip_where_it_belongs(unknown, {}, word[1])) {
            tip_value_after_dashes(unknown, word);
        }
        return unknown;
    }

    // The tip for a word that looks like an option where a positional would
    // take it as a value: pass it after "--", when the line so mended would
    // parse. `word` is the word just read.
    bool tip_value_after_dashes(Error& unknown, std::string_view word) {
        const Arg* const positional = next_positional(level());
        if (positional == nullptr || refusal_of(*positional->type, word) != Refusal::none) {
            return false;
        }
        const auto at_word = words_.begin() + static_cast<std::ptrdiff_t>(next_ - 1);
        ArenaVector<std::string_view> mended(words_.begin(), at_word, allocator_);
        mended.push_back("--");
        mended.insert(mended.end(), at_word, words_.end());
        if (!would_parse(mended)) {
            return false;
        }
        unknown.tip = Tip::value_after_dashes;
        unknown.suggestions.push_back({Suggestion::Kind::word, std::string(word)});
        return true;
    }

    // The tip for an option of a subcommand given before it: where to give
    // it, when one command below the subcommand named later on the line
    // declares it; otherwise the visible commands below this one that do.
    // `long_name`, or `letter` when given, is what was typed.
    bool tip_where_it_belongs(Error& unknown, std::string_view long_name, std::optional<char> letter = {}) {
        const auto declares = [&](const Command& command) {
            return std::ranges::any_of(command.arguments(), [&](const Arg& arg) {
                if (arg.kind == ArgKind::positional) {
                    return false;
                }
                return letter ? arg.short_name != '\0' && arg.short_name == *letter
                              : arg.long_name == long_name ||
                                    (!arg.hidden_long_alias.empty() && arg.hidden_long_alias == long_name);
            });
        };
        std::vector<std::vector<const Command*>> found;
        for (std::size_t later = next_; later < words_.size() && found.empty(); ++later) {
            if (const Command* named = command().find_subcommand(words_[later])) {
                find_declaring(*named, declares, false, {}, found);
            }
        }
        if (found.size() == 1) {
            unknown.tip = Tip::option_of_subcommand;
            unknown.owner.assign(path_.begin(), path_.end());
            unknown.owner.insert(unknown.owner.end(), found.front().begin(), found.front().end());
            return true;
        }
        found.clear();
        for (const Command& child : command().subcommands()) {
            find_declaring(child, declares, true, {}, found);
        }
        if (found.empty()) {
            return false;
        }
        unknown.tip = Tip::option_of_subcommands;
        for (const std::vector<const Command*>& chain : found) {
            std::vector<const Command*> owner(path_.begin(), path_.end());
            owner.insert(owner.end(), chain.begin(), chain.end());
            unknown.suggestions.push_back({Suggestion::Kind::word, path_name(owner)});
        }
        return true;
    }

    // Every command at or below `command` that `declares` the option, each
    // as the chain of commands from `command` down to it; hidden ones are
    // skipped when `visible_only`.
    template <class Declares>
    static void find_declaring(const Command& command, const Declares& declares, bool visible_only,
                               std::vector<const Command*> chain, std::vector<std::vector<const Command*>>& found) {
        if (visible_only && command.is_hidden()) {
            return;
        }
        chain.push_back(&command);
        if (declares(command)) {
            found.push_back(chain);
        }
        for (const Command& child : command.subcommands()) {
            find_declaring(child, declares, visible_only, chain, found);
        }
    }

    // Suggests the nearest visible names; hidden subcommands and aliases are
    // never offered. A subcommand named after `--` gets told so.
    Error unrecognized_subcommand(std::string_view word) {
        if (options_ended_ && command().find_subcommand(word) != nullptr) {
            Error unknown = Error::invalid_subcommand(at(), word);
            unknown.tip = Tip::subcommand_before_dashes;
            return unknown;
        }
        return unrecognized_subcommand_of(*path_.back(), word);
    }

    Error unrecognized_subcommand_of(const Command& parent, std::string_view word) {
        Error unknown = Error::invalid_subcommand(at(), word);
        ArenaVector<std::string_view> names(allocator_);
        for (const Command* child : listed_subcommands(parent)) {
            names.push_back(child->name());
        }
        for (const std::string_view near : closest_matches(word, names)) {
            unknown.tip = Tip::similar_names;
            unknown.suggestions.push_back({Suggestion::Kind::subcommand, std::string(near)});
        }
        return unknown;
    }

    // Compares long names without their dashes, which every candidate
    // shares. `word` is the whole word typed ("--name=value").
    Error unexpected_option(std::string_view option, std::string_view word) {
        Error unknown = Error::unknown_argument(at(), option);
        if (!tips_wanted()) {
            return unknown;
        }
        ArenaVector<std::string_view> names(allocator_);
        for (const Arg& arg : command().all_arguments()) {
            if (arg.kind != ArgKind::positional) {
                names.push_back(arg.long_name);
            }
        }
        for (const std::string_view near : closest_matches(option.substr(2), names)) {
            unknown.tip = Tip::similar_names;
            unknown.suggestions.push_back({Suggestion::Kind::long_option, std::string(near)});
        }
        if (unknown.tip == Tip::none && !tip_where_it_belongs(unknown, option.substr(2))) {
            tip_value_after_dashes(unknown, word);
        }
        return unknown;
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
        if (command().chosen_action() == Action::show_help) {
            Error help = help_of_target();
            return missing_value_ && !help.is_informational() ? std::move(*missing_value_) : std::move(help);
        }
        if (missing_value_) {
            return std::move(*missing_value_);
        }
        for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
            if (auto failure = check_complete(depth)) {
                return std::move(*failure);
            }
        }
        // Filled from the root down, each level inside its parent's result.
        Result<ParseResult> parsed(std::in_place, levels_.front().command->arguments(), allocator_);
        ParseResult* into = &parsed.value();
        for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
            if (depth != 0) {
                const Command& chosen = *levels_[depth].command;
                into = &into->choose_subcommand(chosen.name(), chosen.arguments());
            }
            if (auto failure = fill_level(depth, *into)) {
                return std::move(*failure);
            }
        }
        return parsed;
    }

    // The help command's words name a command below its parent, one level a
    // word; the help of the command they lead to is shown.
    Error help_of_target() {
        path_.pop_back();
        for (const Pending& pending : levels_.back().pending) {
            const Command* child = path_.back()->find_subcommand(pending.raw);
            if (child == nullptr) {
                return unrecognized_subcommand_of(*path_.back(), pending.raw);
            }
            path_.push_back(child);
        }
        return Error::help(at());
    }

    Failure check_complete(std::size_t depth) {
        const Level& lvl = levels_[depth];
        const auto is_missing = [&lvl](const Arg& arg) { return arg.required && !is_given(lvl, arg); };
        if (std::ranges::any_of(lvl.command->arguments(), is_missing)) {
            std::vector<ArgumentRef> missing;
            for (const Arg& arg : lvl.command->arguments()) {
                if (is_missing(arg)) {
                    missing.push_back({&arg});
                }
            }
            return Error::missing_arguments(at(depth), std::move(missing));
        }
        if (depth + 1 == levels_.size() && lvl.command->requires_subcommand()) {
            return Error::missing_subcommand(at(depth));
        }
        return std::nullopt;
    }

    // The values of level `depth`, converted, then the defaults of what was
    // not given.
    Failure fill_level(std::size_t depth, ParseResult& result) {
        const Level& lvl = levels_[depth];
        result.reserve_values(lvl.pending.size() + lvl.command->arguments().size());
        for (const Pending& pending : lvl.pending) {
            if (auto refused = refused_value(*pending.arg, pending.raw, depth)) {
                return refused;
            }
            result.add(*pending.arg, pending.arg->kind == ArgKind::flag ? "true" : pending.raw);
        }
        for (const Arg& arg : lvl.command->arguments()) {
            if (is_given(lvl, arg)) {
                continue;
            }
            if (arg.kind == ArgKind::flag) {
                result.add(arg, "false");
            } else if (!arg.default_value.empty()) {
                if (auto refused = refused_value(arg, arg.default_value, depth)) {
                    return refused;
                }
                result.add(arg, arg.default_value);
            }
        }
        return std::nullopt;
    }

    // Why `raw` is no value of `arg`; none when its type takes it.
    [[nodiscard]] Failure refused_value(const Arg& arg, std::string_view raw, std::size_t depth) const {
        if (arg.kind == ArgKind::flag) {
            return std::nullopt;
        }
        if (!arg.type->any_bytes && !utf8::is_valid(raw)) {
            return Error::invalid_utf8(at(depth), arg, raw);
        }
        if (const Refusal why = refusal_of(*arg.type, raw); why != Refusal::none) {
            return Error::invalid_value(at(depth), {&arg}, raw, why);
        }
        return std::nullopt;
    }

    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

    std::span<const std::string_view> words_;
    ParseResult::Allocator allocator_;
    ArenaVector<Level> levels_;
    ArenaVector<const Command*> path_{allocator_};
    std::size_t next_ = 1;
    bool options_ended_ = false;
    // Only a completion stops at a cursor; a parse reads every word.
    std::size_t cursor_ = npos;
    CursorValue cursor_value_;
    // The first option left without its value, reported once the words are
    // read unless help or the version ends the parse first.
    std::optional<Error> missing_value_;
    bool tips_ = true;
};

}  // namespace

Result<ParseResult> parse(const Command& root, std::span<const std::string_view> words,
                          ParseResult::Allocator allocator) {
    return Parser(root, words, allocator).run();
}

CursorContext parse_to_cursor(const Command& root, std::span<const std::string_view> words) {
    if (words.size() < 2) {
        return {};
    }
    Parser parser(root, words, {});
    parser.without_tips();
    return parser.run_to_cursor();
}

}  // namespace yav::argparse
