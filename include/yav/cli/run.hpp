#pragma once

#include <functional>
#include <string_view>

#include "yav/argparse/completion.hpp"
#include "yav/cli/records.hpp"

namespace yav::cli {

// What a program does with the record its command line gave; its exit status.
using Act = std::function<int(const Commands& command)>;

// The whole front end of yav, in one call: the engine's (see
// yav/argparse/run.hpp), with YAV_COMPLETE asking for completion (`values`
// lists perches and agents) and "yav: out of memory" reported when memory
// runs out. A record goes to `act`, whose status run_cli gives.
[[nodiscard]] int run_cli(int argc, const char* const* argv, const Act& act, const argparse::ValueSource& values = {});

// Writes `text` whole to `fd` (waiting while a non-blocking one is full) and
// gives `status`; when the write fails, reports it on stderr and gives 1.
[[nodiscard]] int print(int fd, std::string_view text, int status);

}  // namespace yav::cli
