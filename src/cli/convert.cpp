#include "yav/cli/convert.hpp"

#include "yav/argparse/record_conversion.hpp"
#include "yav/cli/grammar.hpp"

namespace yav::cli {
namespace {

// The conversion's errors are about the whole command line, so they are
// shown against the root.
argparse::CommandPath root_path() {
    static const argparse::Command* const root[] = {&root_command()};
    return root;
}

}  // namespace

argparse::Result<Cli> convert_cli(argparse::ParseResult& root) {
    return argparse::convert_record<Cli>(root, root_command());
}

argparse::Result<Commands> convert_commands(argparse::ParseResult& root) {
    return argparse::convert_chosen<Commands>(root, root_path());
}

argparse::Result<LiveCommands> convert_live(argparse::ParseResult& live) {
    return argparse::convert_chosen<LiveCommands>(live, root_path());
}

}  // namespace yav::cli
