#include "yav/cli/run.hpp"

#include <array>
#include <new>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace yav::cli {
namespace {

// What run_cli writes on stderr, and its status, for `act` on "yav whoami".
// The report is a line, far less than a pipe holds, so it can be read after.
struct Outcome {
    int status;
    std::string stderr_text;
};
Outcome run_with(const Act& act) {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    const int saved = dup(STDERR_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    const std::array<const char*, 2> argv{"yav", "whoami"};
    const int status = run_cli(static_cast<int>(argv.size()), argv.data(), act);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::array<char, 256> chunk{};
    for (ssize_t got = 0; (got = read(ends[0], chunk.data(), chunk.size())) > 0;) {
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    close(ends[0]);
    return {status, text};
}

// What the act ends with decides the status: its own, or 1 with a line
// that says why when it throws, which is never a usage error.
TEST(RunCli, TheStatusFollowsWhatTheActDoes) {
    const Outcome returned = run_with([](const Commands&) { return 7; });
    EXPECT_EQ(returned.status, 7);
    EXPECT_EQ(returned.stderr_text, "");
    // Thrown without operator new, as for an array length past any size.
    const Outcome out_of_memory = run_with([](const Commands&) -> int { throw std::bad_alloc(); });
    EXPECT_EQ(out_of_memory.status, 1);
    EXPECT_EQ(out_of_memory.stderr_text, "yav: out of memory\n");
    const Outcome failed = run_with([](const Commands&) -> int { throw std::runtime_error("no \x1b[2J perch"); });
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.stderr_text, "yav: no \\u{1b}[2J perch\n");
}

}  // namespace
}  // namespace yav::cli
