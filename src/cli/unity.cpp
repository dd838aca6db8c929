// The yav command line compiles as this one unit: its files share the
// records' declarations and the templates they instantiate, which are then
// read and made once. This list is the library's list of sources
// (src/CMakeLists.txt reads it).
#include "yav/cli/command_line.cpp"
#include "yav/cli/convert.cpp"
#include "yav/cli/grammar.cpp"
#include "yav/cli/parse_cli.cpp"
#include "yav/cli/render.cpp"
#include "yav/cli/run.cpp"
#include "yav/cli/write_all.cpp"
