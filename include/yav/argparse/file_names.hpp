#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yav::argparse {

// The files and folders whose names continue `typed`, a path as typed: each
// as `typed`'s folder part followed by the name, and a '/' after a folder;
// sorted by bytes. Names that start with '.' only when the typed name does.
// None when the folder cannot be read. For a shell whose own file completion
// does not reach a word (nushell's, after "--option="); nothing is expanded,
// as the shell passes such a word as it is.
[[nodiscard]] std::vector<std::string> files_continuing(std::string_view typed);

}  // namespace yav::argparse
