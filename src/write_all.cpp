/*
 * Writes a whole text to a descriptor, returning 0 or the failing errno.
 */
#include "write_all.hpp"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace yav {

int write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                // Interrupted before any byte went out, so text is unchanged.
                continue;
            }
            return errno;
        }
        // A write may be partial: 4 of 10 bytes leaves 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace yav
