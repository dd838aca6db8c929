#include "yav/cli/run.hpp"

#include "yav/argparse/run.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"

namespace yav::cli {

int print(int fd, std::string_view text, int status) {
    return argparse::print(root_command().name(), fd, text, status);
}

int run_cli(int argc, const char* const* argv, const Act& act, const argparse::ValueSource& values) {
    // parse_cli's unit makes the conversion, once for the library.
    constexpr auto parse = [](const argparse::Command& /*grammar*/, std::span<const std::string_view> words) {
        return parse_cli(words);
    };
    // The root's command is never empty here: a line that chooses none shows the help instead.
    return argparse::run_with_grammar<Cli>(
        argc, argv, root_command(), [&act](const Cli& cli) { return act(*cli.command); }, values, parse);
}

}  // namespace yav::cli
