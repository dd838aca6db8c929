#include "argparse/command.hpp"

#include <algorithm>

namespace argparse {

const Command* Command::find_subcommand(std::string_view word) const {
    const auto match = std::ranges::find_if(subcommands_, [word](const Command& child) {
        return child.name_ == word || (!child.hidden_alias_.empty() && child.hidden_alias_ == word);
    });
    return match == subcommands_.end() ? nullptr : &*match;
}

const Arg* Command::find_arg(std::string_view id) const {
    const auto match = std::ranges::find(args_, id, &Arg::id);
    return match == args_.end() ? nullptr : &*match;
}

}  // namespace argparse
