#include "yav/argparse/completion.hpp"

#include <algorithm>

#include "yav/argparse/parser.hpp"
#include "yav/argparse/value_types.hpp"

namespace yav::argparse {
namespace {

// The candidates for one word: only those that begin with what is typed.
// A candidate's text is `head` followed by `tail` ("--file=" and a value);
// nothing is copied for a candidate that does not match.
class Offer {
public:
    explicit Offer(std::string_view word) : word_(word) {
        constexpr std::size_t usual_count = 16;  // a level's subcommands or options, without regrowing
        candidates_.reserve(usual_count);
    }

    void add(std::string_view head, std::string_view tail, std::string_view description, CandidateKind kind) {
        const std::size_t in_head = std::min(head.size(), word_.size());
        if (head.substr(0, in_head) != word_.substr(0, in_head) || !tail.starts_with(word_.substr(in_head))) {
            return;
        }
        std::string text;
        text.reserve(head.size() + tail.size());
        text.append(head).append(tail);
        candidates_.push_back(Candidate{std::move(text), std::string(description), kind});
    }
    void add_path(std::string_view before) {
        candidates_.push_back(Candidate{std::string(before), {}, CandidateKind::path});
    }

    [[nodiscard]] std::vector<Candidate> take() { return std::move(candidates_); }

private:
    std::string_view word_;
    std::vector<Candidate> candidates_;
};

bool is_given(const CursorContext& context, const Arg& arg) {
    return std::ranges::find(context.given, &arg) != context.given.end();
}

// `actions_only`: a value already refused leaves only help and the version.
void offer_options(const CursorContext& context, bool actions_only, Offer& offer) {
    for (const Arg& arg : context.path.back()->all_arguments()) {
        if (arg.kind == ArgKind::positional || is_given(context, arg) ||
            (actions_only && arg.action == Action::store)) {
            continue;
        }
        if (arg.short_name != '\0') {
            offer.add("-", std::string_view(&arg.short_name, 1), arg.help, CandidateKind::option);
        }
        offer.add("--", arg.long_name, arg.help, CandidateKind::option);
    }
}

// True when the parser would not read `word`, a word of its own, as the
// value: an option's value cannot start with '-', and a free word may name a
// subcommand or read as an option.
bool read_otherwise(std::string_view word, const CursorContext& context) {
    const bool free_word = context.value_of == nullptr;
    if (free_word && context.options_ended) {
        return false;
    }
    return (word.size() > 1 && word.front() == '-') ||
           (free_word && context.subcommand_may_come && context.path.back()->find_subcommand(word) != nullptr);
}

// `before`: what precedes the value in its word ("--file="). A listed value
// the parser would not read as this value is left out.
void offer_value(const Arg& arg, std::string_view before, const CursorContext& context, const ValueSource& values,
                 Offer& offer) {
    if (arg.type->names_a_file) {
        offer.add_path(before);
        return;
    }
    if (arg.value_hint.empty() || !values) {
        return;
    }
    for (const ValueCandidate& value : values(arg.value_hint)) {
        if (before.empty() && read_otherwise(value.value, context)) {
            continue;
        }
        offer.add(before, value.value, value.description, CandidateKind::value);
    }
}

// The subcommands help lists (see listed_subcommands), without a list made.
void offer_subcommands(const Command& command, Offer& offer) {
    for (const Command& child : command.subcommands()) {
        if (!child.is_hidden()) {
            offer.add({}, child.name(), child.about_text(), CandidateKind::subcommand);
        }
    }
}

// The command whose subcommands `help` offers next: the help command's
// parent, followed down by the words typed after `help`.
const Command* help_target(const CursorContext& context) {
    const Command* target = context.path[context.path.size() - 2];
    for (const std::string_view word : context.help_words) {
        target = target->find_subcommand(word);
        if (target == nullptr) {
            return nullptr;
        }
    }
    return target;
}

}  // namespace

std::vector<Candidate> complete(const Command& root, std::span<const std::string_view> words,
                                const ValueSource& values) {
    const CursorContext context = parse_to_cursor(root, words);
    if (context.status == CursorStatus::closed) {
        return {};
    }
    const std::string_view word = words.back();
    Offer offer(word);
    const bool open = context.status == CursorStatus::open;
    if (context.value_of != nullptr) {
        if (open) {
            offer_value(*context.value_of, word.substr(0, context.value_prefix), context, values, offer);
        }
        return offer.take();
    }
    if (!context.options_ended && word.starts_with('-')) {
        offer_options(context, !open, offer);
        return offer.take();
    }
    if (!open) {
        return {};
    }
    const Command& command = *context.path.back();
    if (command.chosen_action() == Action::show_help && context.path.size() > 1) {
        if (const Command* target = help_target(context)) {
            offer_subcommands(*target, offer);
        }
        return offer.take();
    }
    if (context.subcommand_may_come) {
        offer_subcommands(command, offer);
    }
    if (context.positional != nullptr) {
        offer_value(*context.positional, {}, context, values, offer);
    }
    return offer.take();
}

std::string_view kind_word(CandidateKind kind) {
    switch (kind) {
        case CandidateKind::subcommand: return "subcommand";
        case CandidateKind::option: return "option";
        case CandidateKind::path: return "path";
        case CandidateKind::value: return "value";
        case CandidateKind::file: return "file";
    }
    return "value";
}

}  // namespace yav::argparse
