#pragma once

#include <cerrno>
#include <poll.h>

namespace yav::argparse {

// Waits until `fd`, which its opener left non-blocking, is ready for `events`
// (POLLIN or POLLOUT), as a blocking read or write would; gives 0, or the
// errno of the wait that failed.
inline int wait_ready(int fd, short events) {
    pollfd ready{.fd = fd, .events = events, .revents = 0};
    return ::poll(&ready, 1, -1) < 0 && errno != EINTR ? errno : 0;
}

}  // namespace yav::argparse
