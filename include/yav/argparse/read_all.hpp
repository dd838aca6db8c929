#pragma once

#include <string>

namespace yav::argparse {

// Appends all that `fd` holds, to its end, to `text`, past short reads,
// interruptions and a non-blocking descriptor (it waits for more); gives 0,
// or the errno of the read that failed.
[[nodiscard]] int read_all(int fd, std::string& text);

}  // namespace yav::argparse
