// The parse suite against a front end that is wrong on purpose, chosen by
// --front-end=NAME; every other option goes to the harness.
#include <cstdio>
#include <string_view>

#include "faulty_front_ends.hpp"
#include "suite.hpp"

int main(int argc, char** argv) {
    constexpr std::string_view option = "--front-end=";
    cli_parse::ParseFn parse = nullptr;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(option)) {
            parse = cli_parse::faulty_front_end(arg.substr(option.size()));
        } else {
            argv[kept++] = argv[i];
        }
    }
    if (parse == nullptr) {
        std::fputs("usage: cli_parse_faulty --front-end=NAME [harness options]\n", stderr);
        return 2;
    }
    return cli_parse::run_cases(kept, argv, cli_parse::registry(), parse);
}
