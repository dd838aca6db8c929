#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/completion.hpp"
#include "yav/argparse/shell_glue.hpp"

namespace yav::argparse {

// The files and folders whose names continue `typed`, a path as typed: each
// as `typed`'s folder part followed by the name, and a '/' after a folder;
// sorted by bytes. Names that start with '.' only when the typed name does.
// None when the folder cannot be read. For a shell whose own file completion
// does not reach a word (nushell's, after "--option="); nothing is expanded,
// as the shell passes such a word as it is.
[[nodiscard]] std::vector<std::string> files_continuing(std::string_view typed);

// The working folder's absolute path, or empty where it cannot be had.
[[nodiscard]] std::string working_folder();

// `candidates` for the word `word`, with a path candidate replaced by the
// files it can be where `shell`'s own file completion would not do: a name
// starting with '-' typed as a word of its own, which would read as an
// option, and every name for nushell.
[[nodiscard]] std::vector<Candidate> with_files_listed(std::vector<Candidate> candidates, std::string_view word,
                                                       Shell shell);

}  // namespace yav::argparse
