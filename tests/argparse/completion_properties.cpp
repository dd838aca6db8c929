// The properties of completion, as completion_properties.hpp says.
#include "completion_properties.hpp"

#include <algorithm>
#include <deque>
#include <random>

#include "yav/argparse/help.hpp"
#include "yav/argparse/parser.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse::properties {

Words with(Words line, std::initializer_list<std::string_view> more) {
    line.insert(line.end(), more.begin(), more.end());
    return line;
}

std::string joined(const Words& words) {
    std::string out;
    for (const std::string_view word : words) {
        out.append(out.empty() ? "" : " ").append("'").append(word).append("'");
    }
    return out;
}

namespace {

// A word the argument an error concerns takes, by its type's trait.
std::string_view sample_for(const Error& error) {
    return error.arguments.empty() ? value_type_of<std::string>.sample : error.arguments.front().arg->type->sample;
}

Result<ParseResult> parse_words(const Command& root, const Words& words) {
    return parse(root, words);
}

// True when more words can make `line` parse (or end in help or the
// version): it tries, giving each missing argument, value or subcommand a
// word, as a person would. A refused value is never cured, even where the
// parser reports a missing argument first.
bool can_be_completed(const Command& root, Words line) {
    std::deque<std::string> added;  // the words made here, kept while `line` refers to them
    constexpr int most_words = 16;
    for (int round = 0; round < most_words; ++round) {
        const auto outcome = parse_words(root, line);
        if (outcome) {
            return true;
        }
        const Error& error = outcome.error();
        switch (error.kind) {
            case ErrorKind::display_help:
            case ErrorKind::display_version: return true;
            case ErrorKind::value_required: line.push_back(sample_for(error)); break;
            case ErrorKind::missing_required_argument: {
                if (error.arguments.empty()) {
                    return false;
                }
                const Arg* const missing = error.arguments.front().arg;
                if (missing->kind != ArgKind::positional) {
                    line.push_back(added.emplace_back("--" + std::string(missing->long_name)));
                }
                line.push_back(missing->type->sample);
                break;
            }
            case ErrorKind::missing_subcommand:
            case ErrorKind::display_help_on_empty: {
                const auto listed = listed_subcommands(*error.path.back(), true);
                if (listed.empty()) {
                    return false;
                }
                line.push_back(listed.front()->name());
                break;
            }
            default: return false;
        }
    }
    return false;
}

// A word no grammar declares, to see whether the parse reads the next word
// as an option at all.
inline constexpr std::string_view unknown_option = "--zz-no-such-option";

// True when the parser reads `option` after `line` as that option: it ends
// the parse with help or the version, or taking it twice is refused.
bool reads_as_option(const Command& root, const Words& line, std::string_view option) {
    const auto probe = parse_words(root, with(line, {unknown_option}));
    if (probe || probe.error().kind != ErrorKind::unknown_argument || probe.error().word != unknown_option) {
        return false;  // the next word is not read as an option here
    }
    const auto once = parse_words(root, with(line, {option}));
    if (!once && (once.error().kind == ErrorKind::display_help || once.error().kind == ErrorKind::display_version)) {
        return true;
    }
    const bool takes_value = !once && once.error().kind == ErrorKind::value_required && once.error().word.empty();
    const std::string_view value = takes_value ? sample_for(once.error()) : std::string_view();
    const Words given = takes_value ? with(line, {option, value}) : with(line, {option});
    if (!can_be_completed(root, given)) {
        return false;
    }
    const auto twice = parse_words(root, takes_value ? with(given, {option, value}) : with(given, {option}));
    return !twice && twice.error().kind == ErrorKind::duplicate_argument;
}

// A word no grammar names, to see whether the parse reads the next word as
// the name of a command at all.
inline constexpr std::string_view unknown_command = "zz-no-such-command";

// True when the parser takes `name` after `line` as a visible subcommand
// (help then names one command more), or as the target whose help `help`
// shows.
bool reads_as_subcommand(const Command& root, const Words& line, std::string_view name) {
    const auto visible = [](const Error& error) { return !error.path.back()->is_hidden(); };
    const auto base = parse_words(root, with(line, {"--help"}));
    const auto chosen = parse_words(root, with(line, {name, "--help"}));
    if (!base && !chosen && base.error().kind == ErrorKind::display_help &&
        chosen.error().kind == ErrorKind::display_help && chosen.error().path.size() == base.error().path.size() + 1 &&
        chosen.error().path.back()->name() == name) {
        return visible(chosen.error());
    }
    const auto probe = parse_words(root, with(line, {unknown_command}));
    if (probe || probe.error().kind != ErrorKind::invalid_subcommand || probe.error().word != unknown_command) {
        return false;
    }
    const auto target = parse_words(root, with(line, {name}));
    return !target && target.error().kind == ErrorKind::display_help && target.error().path.back()->name() == name &&
           visible(target.error());
}

std::vector<std::string> texts(const std::vector<Candidate>& candidates) {
    std::vector<std::string> out;
    out.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        out.push_back(candidate.text);
    }
    return out;
}

void collect_names(const Command& command, Universe& universe) {
    for (const Arg& arg : command.all_arguments()) {
        if (arg.kind == ArgKind::positional) {
            continue;
        }
        if (arg.short_name != '\0') {
            universe.options.push_back(std::string{'-', arg.short_name});
        }
        universe.options.push_back("--" + std::string(arg.long_name));
    }
    for (const Command* child : listed_subcommands(command)) {
        universe.subcommands.emplace_back(child->name());
    }
    for (const Command& child : command.subcommands()) {
        collect_names(child, universe);
    }
}

}  // namespace

Universe universe_of(const Command& root) {
    Universe universe;
    collect_names(root, universe);
    for (auto* names : {&universe.subcommands, &universe.options}) {
        std::ranges::sort(*names);
        names->erase(std::unique(names->begin(), names->end()), names->end());
    }
    return universe;
}

// The first violation of either property at the point after `line` (program
// name first), or an empty text. `cursor` is the partial word typed.
std::string check_sound(const Command& root, const Words& line, std::string_view cursor, const ValueSource& values) {
    const auto candidates = complete(root, with(line, {cursor}), values);
    for (const Candidate& candidate : candidates) {
        if (candidate.kind != CandidateKind::path && !candidate.text.starts_with(cursor)) {
            return "after " + joined(line) + " '" + candidate.text + "' does not begin with '" + std::string(cursor) +
                   "'";
        }
        if (candidate.kind == CandidateKind::option && !reads_as_option(root, line, candidate.text)) {
            return "after " + joined(line) + " option '" + candidate.text + "' is offered but not read as an option";
        }
        if (candidate.kind == CandidateKind::subcommand && (!reads_as_subcommand(root, line, candidate.text) ||
                                                            !can_be_completed(root, with(line, {candidate.text})))) {
            return "after " + joined(line) + " '" + candidate.text + "' is offered but not read as a subcommand";
        }
        if (candidate.kind == CandidateKind::value && !can_be_completed(root, with(line, {candidate.text}))) {
            return "after " + joined(line) + " value '" + candidate.text + "' gives a line no word can cure";
        }
    }
    return {};
}

std::string check_complete(const Command& root, const Universe& universe, const Words& line) {
    const auto subcommands = texts(complete(root, with(line, {""})));
    for (const std::string& name : universe.subcommands) {
        if (reads_as_subcommand(root, line, name) && can_be_completed(root, with(line, {name})) &&
            std::ranges::find(subcommands, name) == subcommands.end()) {
            return "after " + joined(line) + " subcommand '" + name + "' parses but is not offered";
        }
    }
    const auto options = texts(complete(root, with(line, {"-"})));
    for (const std::string& name : universe.options) {
        if (reads_as_option(root, line, name) && std::ranges::find(options, name) == options.end()) {
            return "after " + joined(line) + " option '" + name + "' parses but is not offered";
        }
    }
    return {};
}

// Both properties at every prefix of `line`, with the cursor word empty, a
// dash or two, and the first letter of the word that follows.
std::string check_every_prefix(const Command& root, const Universe& universe, const Words& line,
                               const ValueSource& values) {
    for (std::size_t end = 1; end <= line.size(); ++end) {
        const Words prefix(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end));
        std::vector<std::string_view> cursors{"", "-", "--"};
        if (end < line.size() && !line[end].empty()) {
            cursors.push_back(line[end].substr(0, 1));
        }
        for (const std::string_view cursor : cursors) {
            if (auto failure = check_sound(root, prefix, cursor, values); !failure.empty()) {
                return failure;
            }
        }
        if (auto failure = check_complete(root, universe, prefix); !failure.empty()) {
            return failure;
        }
    }
    return {};
}

// Both properties on `rounds` lines built by taking one offered word after
// another (options and values from `values` included), or one of
// `plain_words` now and then and where only a plain value fits. The first
// violation, or an empty text.
std::string check_generated_lines(const Command& root, const ValueSource& values, unsigned seed, int rounds,
                                  std::span<const std::string_view> plain_words) {
    const Universe universe = universe_of(root);
    std::mt19937 random(seed);
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::string> line{std::string(root.name())};
        constexpr int steps = 7;
        for (int step = 0; step < steps; ++step) {
            const Words words(line.begin(), line.end());
            std::vector<Candidate> next = complete(root, with(words, {""}), values);
            const auto options = complete(root, with(words, {"-"}), values);
            next.insert(next.end(), options.begin(), options.end());
            const auto pick = std::uniform_int_distribution<std::size_t>(0, next.size())(random);
            if (pick == next.size() || next[pick].kind == CandidateKind::path) {
                line.emplace_back(plain_words[random() % plain_words.size()]);
            } else {
                line.push_back(next[pick].text);
            }
        }
        const Words words(line.begin(), line.end());
        if (auto failure = check_every_prefix(root, universe, words, values); !failure.empty()) {
            return failure;
        }
    }
    return {};
}

}  // namespace yav::argparse::properties
