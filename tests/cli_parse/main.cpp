// The parse suite against the real front end.
#include "suite.hpp"
#include "yav/cli/parse_cli.hpp"

int main(int argc, char** argv) {
    const cli_parse::ParseFn parse = &yav::cli::parse_cli;
    return cli_parse::run_cases(argc, argv, cli_parse::registry(), parse);
}
