#pragma once

// The command lines an error's tip proposes, made as a user makes them from
// the tip: what it shows to type, put where the fault is. The tests of tips
// in the engine and in yav run each line back through the parser, so a tip
// that would not work shows up there.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/command.hpp"
#include "yav/argparse/error.hpp"

namespace yav::argparse::tips {

using Line = std::vector<std::string>;

struct Proposal {
    std::string shown;  // what the tip shows to type, quoted as in the message
    Line line;          // the whole line with it, program name first
};

namespace detail {

// The first word from `from` on that is `word`, or that is `word` with a
// value attached after '='; the line's size when there is none.
inline std::size_t find_word(const Line& line, std::string_view word, std::size_t from = 1) {
    for (std::size_t index = from; index < line.size(); ++index) {
        const std::string_view candidate = line[index];
        if (candidate == word || (candidate.starts_with(word) && candidate.substr(word.size()).starts_with('='))) {
            return index;
        }
    }
    return line.size();
}

inline std::string names(const std::vector<const Command*>& path) {
    std::string out;
    for (const Command* command : path) {
        out.append(out.empty() ? "" : " ").append(command->name());
    }
    return out;
}

inline std::string shown(const Suggestion& suggestion) {
    return suggestion.kind == Suggestion::Kind::long_option ? "--" + suggestion.name : suggestion.name;
}

// Each nearest name in place of the word typed, a value after '=' kept.
inline std::vector<Proposal> similar_names(const Line& line, const Error& error) {
    std::vector<Proposal> out;
    const std::size_t at = find_word(line, error.word);
    for (const Suggestion& suggestion : error.suggestions) {
        Line mended = line;
        if (at < line.size()) {
            mended[at] = shown(suggestion) + line[at].substr(error.word.size());
        }
        out.push_back({shown(suggestion), std::move(mended)});
    }
    return out;
}

// "--name WORD" becomes "--name=WORD"; the flags grouped before a short
// option ("-fn WORD") stay as they were ("-f --name=WORD").
inline Proposal value_after_equals(const Line& line, const Error& error) {
    Proposal out{"--" + error.suggestions.front().name + "=" + error.word, {}};
    std::size_t at = 2;
    while (at < line.size() && !(line[at] == error.word && line[at - 1].starts_with('-'))) {
        ++at;
    }
    if (at == line.size()) {
        return out;  // an empty line fails any test that runs it
    }
    const std::string& option = line[at - 1];
    out.line.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at - 1));
    if (option.size() > 2 && option[1] != '-') {
        out.line.push_back(option.substr(0, option.size() - 1));
    }
    out.line.push_back(out.shown);
    out.line.insert(out.line.end(), line.begin() + static_cast<std::ptrdiff_t>(at + 1), line.end());
    return out;
}

// "WORD" becomes "-- WORD".
inline Proposal value_after_dashes(const Line& line, const Error& error) {
    const std::string& word = error.suggestions.front().name;
    Proposal out{"-- " + word, line};
    const auto at = std::ranges::find(out.line, word);
    out.line.insert(at, "--");
    return out;
}

// The "--" before the subcommand's name goes.
inline Proposal subcommand_before_dashes(const Line& line, const Error& error) {
    Proposal out{error.command_name() + " " + error.word, line};
    const auto name = std::ranges::find(out.line, error.word);
    const auto dashes = std::find(out.line.begin(), name, "--");
    if (dashes != name) {
        out.line.erase(dashes);
    }
    return out;
}

// The option, with its value when that is the next word, moves after the
// word naming the command that declares it; when that word is not on the
// line, the names leading to that command come first.
inline Proposal option_of_subcommand(const Line& line, const Error& error) {
    Proposal out{names(error.owner), line};
    const bool short_name = error.word.size() == 2 && error.word[1] != '-';
    std::size_t at = find_word(line, error.word);
    if (short_name) {  // "-mbye": the value is attached
        const auto typed = std::ranges::find_if(
            line, [&](const std::string& word) { return word.starts_with(error.word) && !word.starts_with("--"); });
        at = static_cast<std::size_t>(typed - line.begin());
    }
    if (at == line.size() || error.owner.empty()) {
        return out;
    }
    const std::string_view typed = line[at];
    const auto declared = std::ranges::find_if(error.owner.back()->arguments(), [&](const Arg& arg) {
        return arg.kind != ArgKind::positional &&
               (error.word == "--" + std::string(arg.long_name) ||
                (short_name && arg.short_name != '\0' && error.word[1] == arg.short_name));
    });
    const bool value_is_next = declared != error.owner.back()->arguments().end() && declared->kind == ArgKind::option &&
                               typed.size() == error.word.size();
    const std::size_t moved = value_is_next && at + 1 < line.size() ? 2 : 1;
    const Line option(line.begin() + static_cast<std::ptrdiff_t>(at),
                      line.begin() + static_cast<std::ptrdiff_t>(at + moved));
    out.line.erase(out.line.begin() + static_cast<std::ptrdiff_t>(at),
                   out.line.begin() + static_cast<std::ptrdiff_t>(at + moved));
    const auto owner_word =
        std::find(out.line.begin() + static_cast<std::ptrdiff_t>(at), out.line.end(), error.owner.back()->name());
    if (owner_word != out.line.end()) {
        out.line.insert(owner_word + 1, option.begin(), option.end());
        return out;
    }
    Line inserted;
    for (std::size_t depth = error.path.size(); depth < error.owner.size(); ++depth) {
        inserted.emplace_back(error.owner[depth]->name());
    }
    inserted.insert(inserted.end(), option.begin(), option.end());
    out.line.insert(out.line.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
    return out;
}

}  // namespace detail

// The lines `error`'s tip proposes for `words` (program name first): one
// for each name it suggests, one for any other tip, none without a tip.
inline std::vector<Proposal> proposals(const std::vector<std::string_view>& words, const Error& error) {
    const Line line(words.begin(), words.end());
    switch (error.tip) {
        case Tip::none: return {};
        case Tip::similar_names: return detail::similar_names(line, error);
        case Tip::value_after_equals: return {detail::value_after_equals(line, error)};
        case Tip::value_after_dashes: return {detail::value_after_dashes(line, error)};
        case Tip::subcommand_before_dashes: return {detail::subcommand_before_dashes(line, error)};
        case Tip::option_of_subcommand: return {detail::option_of_subcommand(line, error)};
        // It names the commands that take the option, not a line to type.
        case Tip::option_of_subcommands: return {};
    }
    return {};
}

}  // namespace yav::argparse::tips
