// yav: parses its command line and prints the record it would dispatch.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "argparse/help.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"
#include "cli/render.hpp"

namespace {

int print(std::FILE* stream, std::string_view text, int status) {
    std::fwrite(text.data(), 1, text.size(), stream);
    return std::fflush(stream) == 0 ? status : 1;
}

int run(int argc, char** argv) {
    const std::vector<std::string_view> args(argv, argv + argc);
    auto outcome = yav::cli::parse_cli(args);
    if (!outcome) {
        const argparse::Error& error = outcome.error();
        return print(error.is_informational() ? stdout : stderr, error.message, error.exit_code());
    }
    const auto& command = outcome.value().command;
    if (!command) {
        // Nothing to do (for example `yav --`): show what could be done.
        const argparse::Command root = yav::cli::root_command();
        const argparse::Command* const path[] = {&root};
        return print(stderr, argparse::render_help(path), 2);
    }
    std::string line = yav::cli::debug_string(*command);
    line.push_back('\n');
    return print(stdout, line, 0);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        // Only running out of memory can get here; still answer with a clear error.
        std::fprintf(stderr, "error: %s\n", failure.what());
        return 2;
    }
}
