#pragma once

// The records, as a unit needs them. A unit built with
// YAV_CLI_WITH_DECLARATIONS (those that build the grammar, convert, render
// or write records back: the target links yav_cli_declarations) reads
// records.hpp itself. Every other unit reads the build's copy without the
// definitions of `declare` (cmake/records_without_declarations.cmake),
// which a change to a help text leaves as it was, so such a change compiles
// none of them again.
#ifdef YAV_CLI_WITH_DECLARATIONS
#include "yav/cli/records.hpp"  // IWYU pragma: export
#else
#include "yav/cli/records_without_declarations.hpp"  // IWYU pragma: export
#endif
