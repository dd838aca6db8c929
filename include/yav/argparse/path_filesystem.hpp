#pragma once

#include <filesystem>

#include "yav/argparse/path.hpp"

namespace yav::argparse {

// The path for the file system library, for a program that opens the file.
// Apart from path.hpp, so that only such a program reads <filesystem>.
[[nodiscard]] inline std::filesystem::path to_filesystem(const Path& path) {
    return {path.native()};
}

}  // namespace yav::argparse
