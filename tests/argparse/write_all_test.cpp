#include "yav/argparse/write_all.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// A descriptor scripted call by call: each call takes at most `step` bytes,
// after `interruptions` calls that fail with EINTR; a step of 0 takes
// nothing. What it took is kept. The script is a function's static state, as
// a WriteCall is a plain function.
struct Script {
    std::size_t step = 0;
    int interruptions = 0;
    std::size_t calls = 0;
    std::string taken{};
};
Script& script() {
    static Script current;
    return current;
}
ssize_t scripted_write(int /*fd*/, const void* data, std::size_t size) {
    Script& now = script();
    ++now.calls;
    if (now.interruptions > 0) {
        --now.interruptions;
        errno = EINTR;
        return -1;
    }
    const std::size_t taken = std::min(size, now.step);
    now.taken.append(static_cast<const char*>(data), taken);
    return static_cast<ssize_t>(taken);
}

TEST(WriteAll, WritesEverythingPastShortWritesAndInterruptions) {
    struct Row {
        const char* what;
        std::size_t step;
        int interruptions;
    };
    const Row rows[] = {{"all at once", 1000, 0}, {"a byte a call", 1, 0}, {"interrupted twice", 3, 2}};
    for (const Row& row : rows) {
        script() = Script{.step = row.step, .interruptions = row.interruptions};
        EXPECT_EQ(write_all(1, "Send { target: \"t\" }\n", scripted_write), 0) << row.what;
        EXPECT_EQ(script().taken, "Send { target: \"t\" }\n") << row.what;
    }
}

// A write that takes nothing would leave the loop where it was for ever.
TEST(WriteAll, AWriteThatTakesNothingIsAFailure) {
    script() = Script{.step = 0};
    EXPECT_EQ(write_all(1, "text", scripted_write), ENOSPC);
    EXPECT_EQ(script().calls, 1U);
    script() = Script{.step = 0};
    EXPECT_EQ(write_all(1, "", scripted_write), 0) << "nothing to write needs no call";
    EXPECT_EQ(script().calls, 0U);
}

}  // namespace
}  // namespace yav::argparse
