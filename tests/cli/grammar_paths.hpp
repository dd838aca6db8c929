#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "yav/argparse/arg.hpp"
#include "yav/argparse/command.hpp"
#include "yav/cli/grammar.hpp"

// The grammar's commands found by the words that reach them, so that a test
// checking where a help or about text shows reads the text from the grammar
// rather than writing it again: a changed text then needs only the golden
// files rewritten (tests/golden/update.sh).
namespace yav::cli::fixture {

// The commands from the root to the one `invocation` names ("yav live
// start", "yav help"); empty when a word of it names no command.
inline std::vector<const argparse::Command*> command_path(std::string_view invocation) {
    std::vector<const argparse::Command*> path;
    const argparse::Command* command = nullptr;
    while (!invocation.empty()) {
        const std::size_t space = invocation.find(' ');
        const std::string_view word = invocation.substr(0, space);
        invocation = space == std::string_view::npos ? std::string_view() : invocation.substr(space + 1);
        command = command == nullptr ? (word == root_command().name() ? &root_command() : nullptr)
                                     : command->find_subcommand(word);
        if (command == nullptr) {
            return {};
        }
        path.push_back(command);
    }
    return path;
}

// The help of the option `--long_name` of the command `invocation` names;
// empty when it has no such option.
inline std::string_view option_help(std::string_view invocation, std::string_view long_name) {
    const std::vector<const argparse::Command*> path = command_path(invocation);
    if (!path.empty()) {
        for (const argparse::Arg& arg : path.back()->arguments()) {
            if (arg.long_name == long_name) {
                return arg.help;
            }
        }
    }
    return {};
}

}  // namespace yav::cli::fixture
