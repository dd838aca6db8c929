#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yav::argparse {

// How a completion script names the running program, written once and run
// at every TAB long after: by `command` (the name the user runs) when PATH
// finds this very program under it, so the script keeps working once the
// program moves (a package manager's versioned prefix, replaced on
// upgrade); otherwise by the path it was run as (`run_as`, argv[0]), made
// absolute, its links never resolved, since a link is what stays put.
// `path` is PATH's value, when set. `self` names the running program's file
// ("/proc/self/exe" on Linux); where the system has none, it is empty and
// the file is the one `run_as` names or PATH finds for it. Files are the same
// when their device and inode are. With neither known (no argv[0], or a
// bare name PATH does not find as this program), `command`.
[[nodiscard]] std::string program_for_script(std::string_view command, std::string_view run_as,
                                             std::optional<std::string_view> path, std::string_view self);

// The file that PATH's value `path` finds for the command `name`, as
// execvp finds it: in the first folder holding an executable file of that
// name (an empty folder is the working one). None when no folder holds one.
[[nodiscard]] std::optional<std::string> found_on_path(std::string_view name, std::string_view path);

}  // namespace yav::argparse
