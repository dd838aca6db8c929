#include <cstdio>
#include <string>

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

}  // namespace

int run_cases(int argc, char** argv, std::span<const TestCase> cases, ParseFn parse) {
    testing::InitGoogleTest(&argc, argv);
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
