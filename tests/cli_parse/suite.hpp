#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "yav/argparse/result.hpp"
#include "yav/cli/records.hpp"

namespace cli_parse {

// The front end under test. The suite runs against the real parse_cli; the
// proof test hands the same bodies front ends that are wrong on purpose.
using ParseFn = yav::argparse::Result<yav::cli::Cli> (*)(std::span<const std::string_view> args);

struct SourceLocation {
    const char* file;
    int line;
};

// One registered case.
struct TestCase {
    const char* name;
    bool ignored;
    SourceLocation location;  // where the case is declared
    bool should_fail;
    void (*body)(ParseFn parse);
};

// The cases, in ascending byte order of name.
[[nodiscard]] std::span<const TestCase> registry();

// Registers `cases` with GoogleTest, each running against `parse`, and runs
// the selected ones. Returns 0 when every selected case passed, 101 otherwise.
[[nodiscard]] int run_cases(int argc, char** argv, std::span<const TestCase> cases, ParseFn parse);

}  // namespace cli_parse
