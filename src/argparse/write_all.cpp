#include "yav/argparse/write_all.hpp"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

#include "yav/argparse/wait_ready.hpp"

namespace yav::argparse {

int write_all(int fd, std::string_view text, WriteCall call) {
    if (call == nullptr) {
        call = ::write;
    }
    while (!text.empty()) {
        const ssize_t written = call(fd, text.data(), text.size());
        if (written == 0) {
            return ENOSPC;
        }
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor its opener left non-blocking is full: wait until
            // the reader makes room, as a blocking write would.
            if (const int failure = wait_ready(fd, POLLOUT); failure != 0) {
                return failure;
            }
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

}  // namespace yav::argparse
