#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/completion.hpp"
#include "yav/argparse/shells.hpp"

namespace yav::argparse {

// The files and folders whose names continue `typed`, a path as typed: each
// as `typed`'s folder part followed by the name, and a '/' after a folder;
// sorted by bytes. Names that start with '.' only when the typed name does.
// None when the folder cannot be read. For a shell whose own file completion
// does not reach a word (after "--option=", say); nothing is expanded, as
// the shell passes such a word as it is.
[[nodiscard]] std::vector<std::string> files_continuing(std::string_view typed);

// The working folder's absolute path, or empty where it cannot be had.
[[nodiscard]] std::string working_folder();

// "./", what goes before a file name starting with '-' completed as a word
// of its own, which would otherwise read as an option.
[[nodiscard]] std::string dot_slash();

// `candidates` for the word `word`, with a path candidate replaced by the
// files it can be where `shell`'s own file completion would not do, as its
// lists_files says; a listed name starting with '-' that is a word of its
// own goes in after its before_dash_name.
[[nodiscard]] std::vector<Candidate> with_files_listed(std::vector<Candidate> candidates, std::string_view word,
                                                       const ShellModule& shell);

}  // namespace yav::argparse
