#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The shared fixture of the subcommands users see: one line per command that
// has subcommands, "yav: setup poll ..." and "yav live: start ...". The golden
// test writes it from the records' declarations; the tests of help,
// completion and the manual page compare what they show with it.
namespace yav::cli::fixture {

inline std::string visible_subcommands_file() {
    return std::string(YAV_GOLDEN_DIR) + "/visible_subcommands.txt";
}

// The names listed for `command` ("yav" or "yav live"), in order, the
// built-in help last; empty when the fixture has no such line.
inline std::vector<std::string> visible_subcommands(std::string_view command) {
    std::ifstream in(visible_subcommands_file());
    const std::string prefix = std::string(command) + ":";
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) {
            std::istringstream words(line.substr(prefix.size()));
            for (std::string name; words >> name;) {
                names.push_back(name);
            }
        }
    }
    return names;
}

}  // namespace yav::cli::fixture
