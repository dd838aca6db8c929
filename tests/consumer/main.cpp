// Parses its own command line as yav's and prints the record, or the error;
// asked by a shell (YAV_COMPLETE set, then "--" and the words of the line),
// it answers completion with ids that only the rest of yav knows.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse_cli.hpp"
#include "cli/render.hpp"

namespace {

// What the rest of yav would read from its perch store and agent registry.
std::vector<argparse::ValueCandidate> known_ids(std::string_view hint) {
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
    if (std::getenv("YAV_COMPLETE") != nullptr && argc > 1 && std::string_view(argv[1]) == "--") {
        const std::vector<std::string_view> words(argv + 2, argv + argc);
        std::fputs(argparse::render_candidates(yav::cli::complete_cli(words, known_ids)).c_str(), stdout);
        return 0;
    }
    const std::vector<std::string_view> args(argv, argv + argc);
    const auto outcome = yav::cli::parse_cli(args);
    if (!outcome) {
        std::fputs(yav::cli::error_text(outcome.error()).c_str(), stderr);
        return outcome.error().exit_code();
    }
    if (outcome.value().command) {
        std::puts(yav::cli::debug_string(*outcome.value().command).c_str());
    }
    return 0;
}
