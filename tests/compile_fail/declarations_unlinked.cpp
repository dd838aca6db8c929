// A unit that reads the declarations, built without YAV_CLI_WITH_DECLARATIONS
// (its target does not link yav_cli_declarations): the header before brings
// it the records' copy without them, and cli/declare.hpp stops the compile,
// saying what to link.
#include "yav/cli/parse_cli.hpp"

// After the header above, on purpose.
#include "yav/cli/declare.hpp"
