// A program of the rest of yav: parses its own command line as yav's and
// prints the record, with help, errors and completion as yav gives them;
// asked by a shell (YAV_COMPLETE set), it completes with ids only the rest of
// yav knows. It has a namespace `argparse` of its own, as a program using
// the popular header-only library of that name does, and still builds.
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <yav/cli.hpp>

namespace argparse {
struct ArgumentParser {
    std::string program;
};
}  // namespace argparse

namespace {

// What the rest of yav would read from its perch store and agent registry.
std::vector<yav::argparse::ValueCandidate> known_ids(std::string_view hint) {
    if (hint == yav::cli::hint::perch) {
        return {{"alpha", "online"}, {"beta", "offline"}};
    }
    if (hint == yav::cli::hint::live_agent) {
        return {{"waffle", "running"}};
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    [[maybe_unused]] const argparse::ArgumentParser own{"consumer"};
    return yav::cli::run_cli(
        argc, argv,
        [](const yav::cli::Commands& command) {
            // The record's own command line reads back as the same record.
            const auto line = yav::cli::command_line(command);
            if (!line) {
                return 1;
            }
            const auto again = yav::cli::parse_cli(*line);
            if (!again || again->command != command) {
                return 1;
            }
            return yav::cli::print(STDOUT_FILENO, yav::cli::debug_string(command) + "\n", 0);
        },
        known_ids);
}
