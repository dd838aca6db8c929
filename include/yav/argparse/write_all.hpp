#pragma once

#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace yav::argparse {

// A call with write(2)'s contract; `write_all` takes another only in tests.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t size);

// Writes all of `text` to `fd`, past short writes, interruptions and a full
// non-blocking descriptor (it waits for room); gives 0, or the errno of the
// write that failed. A write that takes nothing of a non-empty text fails
// with ENOSPC, as it would loop for ever otherwise. Output goes straight to
// the descriptor, so no buffer can hide a failed write.
[[nodiscard]] int write_all(int fd, std::string_view text, WriteCall call = nullptr);

}  // namespace yav::argparse
