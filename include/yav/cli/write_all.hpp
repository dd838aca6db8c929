#pragma once

#include <string_view>

namespace yav {

// Writes all of `text` to `fd`, past short writes, interruptions and a full
// non-blocking descriptor (it waits for room); gives
// 0, or the errno of the write that failed. Output goes straight to the
// descriptor, so no buffer can hide a failed write.
[[nodiscard]] int write_all(int fd, std::string_view text);

}  // namespace yav
