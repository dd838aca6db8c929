#include "yav/argparse/read_all.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "yav/argparse/write_all.hpp"

namespace yav::argparse {
namespace {

// A text longer than one read takes, and than a pipe holds.
std::string long_text() {
    std::string text;
    for (int index = 0; text.size() < 150000; ++index) {
        text += std::to_string(index) + ' ';
    }
    return text;
}

TEST(ReadAll, AFileIsReadToItsEndAfterWhatTheTextHeld) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string text = long_text();
    ASSERT_EQ(write_all(fileno(file), text), 0);
    ASSERT_EQ(::lseek(fileno(file), 0, SEEK_SET), 0);
    std::string read = "kept:";
    EXPECT_EQ(read_all(fileno(file), read), 0);
    EXPECT_EQ(read, "kept:" + text);
    static_cast<void>(std::fclose(file));
}

// A non-blocking pipe whose writer is slower than the reader: the reader
// waits for each piece, and stops at the writer's end, whatever the pace.
TEST(ReadAll, ANonBlockingPipeIsReadUntilItsWriterCloses) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK), 0);  // NOLINT(*-vararg)
    const std::string text = long_text();
    std::thread writer([&text, end = ends[1]] {
        for (std::size_t at = 0; at < text.size(); at += 7000) {
            static_cast<void>(write_all(end, std::string_view(text).substr(at, 7000)));
        }
        ::close(end);
    });
    std::string read;
    EXPECT_EQ(read_all(ends[0], read), 0);
    writer.join();
    EXPECT_EQ(read, text);
    ::close(ends[0]);
}

TEST(ReadAll, AFailedReadGivesItsErrno) {
    const int folder = ::open(".", O_RDONLY);  // NOLINT(*-vararg)
    ASSERT_GE(folder, 0);
    std::string read;
    EXPECT_EQ(read_all(folder, read), EISDIR);
    ::close(folder);
    EXPECT_EQ(read_all(-1, read), EBADF);
    EXPECT_EQ(read, "");
}

}  // namespace
}  // namespace yav::argparse
