// Parses its own command line as yav's and prints the record, or the error.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse_cli.hpp"
#include "cli/render.hpp"

int main(int argc, char** argv) {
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
