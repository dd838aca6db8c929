#pragma once

// Everything a program of yav needs from its command line, in one include:
// the records, parse_cli and complete_cli, run_cli, the one-line rendering
// of a record and command_line, which turns a record back into its words.
#include "yav/cli/command_line.hpp"  // IWYU pragma: export
#include "yav/cli/parse_cli.hpp"     // IWYU pragma: export
#include "yav/cli/records.hpp"       // IWYU pragma: export
#include "yav/cli/render.hpp"        // IWYU pragma: export
#include "yav/cli/run.hpp"           // IWYU pragma: export
