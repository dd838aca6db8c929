#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <gtest/gtest.h>

#include "suite.hpp"

namespace cli_parse {
namespace {

// What the harness reports when a case fails or the run itself fails.
constexpr int failure_status = 101;

class RegisteredCase : public testing::Test {
public:
    RegisteredCase(void (*body)(ParseFn), ParseFn parse) : body_(body), parse_(parse) {}
    void TestBody() override { body_(parse_); }

private:
    void (*body_)(ParseFn);
    ParseFn parse_;
};

// GoogleTest aborts when it cannot write the report it was asked for, after
// running every case. A run that cannot be carried out fails like any other
// (status 101), so the report's file is tried before the cases run: the
// file named, or the folder a name ending in '/' asks for.
bool report_can_be_written() {
    const std::string output = GTEST_FLAG_GET(output);
    const std::size_t colon = output.find(':');
    if (output.empty() || colon == std::string::npos || colon + 1 == output.size()) {
        return true;  // no report, or the default file in the working directory
    }
    const std::filesystem::path path(output.substr(colon + 1));
    std::error_code failure;
    if (output.back() == '/') {
        std::filesystem::create_directories(path, failure);
        return !failure && std::filesystem::is_directory(path, failure);
    }
    // GoogleTest makes the folders a report's name asks for; so does this.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), failure);
    }
    std::FILE* file = std::fopen(path.c_str(), "a");  // NOLINT(cppcoreguidelines-owning-memory)
    if (file == nullptr) {
        return false;
    }
    return std::fclose(file) == 0;  // NOLINT(cppcoreguidelines-owning-memory)
}

}  // namespace

int run_cases(int argc, char** argv, std::span<const TestCase> cases, ParseFn parse) {
    testing::InitGoogleTest(&argc, argv);
    if (!report_can_be_written()) {
        std::fprintf(stderr, "cli_parse: cannot write the report asked for with --gtest_output=%s\n",
                     GTEST_FLAG_GET(output).c_str());
        return failure_status;
    }
    for (const TestCase& entry : cases) {
        // GoogleTest has no expected-failure mode; no case of this suite asks for one.
        if (entry.should_fail) {
            std::fprintf(stderr, "cli_parse: case %s expects to fail, which this harness cannot run\n", entry.name);
            return failure_status;
        }
        const std::string name = entry.ignored ? std::string("DISABLED_") + entry.name : std::string(entry.name);
        testing::RegisterTest(
            "cli_parse", name.c_str(), nullptr, nullptr, entry.location.file, entry.location.line,
            [body = entry.body, parse]() -> testing::Test* { return new RegisteredCase(body, parse); });
    }
    return RUN_ALL_TESTS() == 0 ? 0 : failure_status;
}

}  // namespace cli_parse
