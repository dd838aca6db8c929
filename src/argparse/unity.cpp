// The engine compiles as this one unit: its files share the standard headers
// and the templates they instantiate, which are then read and made once.
// This list is the library's list of sources (src/CMakeLists.txt reads it).
#include "yav/argparse/arena.cpp"
#include "yav/argparse/completion.cpp"
#include "yav/argparse/error.cpp"
#include "yav/argparse/error_text.cpp"
#include "yav/argparse/escape.cpp"
#include "yav/argparse/help.cpp"
#include "yav/argparse/manpage.cpp"
#include "yav/argparse/parse_result.cpp"
#include "yav/argparse/parser.cpp"
#include "yav/argparse/shell_answer.cpp"
#include "yav/argparse/shell_glue.cpp"
#include "yav/argparse/suggest.cpp"
#include "yav/argparse/terminal.cpp"
#include "yav/argparse/utf8.cpp"
