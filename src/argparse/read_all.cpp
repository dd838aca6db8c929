#include "yav/argparse/read_all.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <unistd.h>

#include "yav/argparse/wait_ready.hpp"

namespace yav::argparse {

int read_all(int fd, std::string& text) {
    std::array<char, 16384> chunk;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    while (true) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got == 0) {
            return 0;
        }
        if (got > 0) {
            text.append(chunk.data(), static_cast<std::size_t>(got));
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor its opener left non-blocking is empty for now:
            // wait for more, as a blocking read would.
            if (const int failure = wait_ready(fd, POLLIN); failure != 0) {
                return failure;
            }
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

}  // namespace yav::argparse
