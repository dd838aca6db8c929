// A shared library built on yav::cli: it links only if the static libraries
// are position-independent.
#include <string>
#include <yav/cli.hpp>

// The record a command line parses into, as one line, or the error's text.
std::string yav_plugin_parse(int argc, char** argv) {
    const auto parsed = yav::cli::parse_cli(argc, argv);
    if (!parsed) {
        return yav::cli::error_text(parsed.error());
    }
    return parsed->command ? yav::cli::debug_string(*parsed->command) : std::string();
}
