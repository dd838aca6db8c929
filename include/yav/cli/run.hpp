#pragma once

#include <functional>
#include <string_view>

#include "yav/argparse/completion.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {

// What a program does with the record its command line gave; its exit status.
using Act = std::function<int(const Commands& command)>;

// The whole front end of a yav program, in one call:
//   - with YAV_COMPLETE=<shell> set, prints that shell's registration script
//     or answers a completion request (`values` lists perches and agents);
//   - help and the version go to stdout, errors to stderr, each laid out for
//     that stream (its terminal's width and colour, or plain);
//   - a line naming no command shows the root's help on stderr;
//   - a record goes to `act`.
// Gives the exit status: `act`'s, 0 after help or the version, 2 after a
// usage error, 1 after a failed write. Running out of memory, in the front
// end or in `act`, prints "yav: out of memory" and ends the process with
// status 1 at once: while it runs, run_cli's new-handler stands in for the
// caller's, so the report needs no memory however early it comes. So `act`
// sees no std::bad_alloc, and new(std::nothrow) in it ends the process too;
// the caller's handler is back when run_cli returns.
[[nodiscard]] int run_cli(int argc, const char* const* argv, const Act& act, const argparse::ValueSource& values = {});

// Writes `text` whole to `fd` (waiting while a non-blocking one is full) and
// gives `status`; when the write fails, reports it on stderr and gives 1.
[[nodiscard]] int print(int fd, std::string_view text, int status);

}  // namespace yav::cli
