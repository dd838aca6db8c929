#include <string>

#include <gtest/gtest.h>

#include "yav/argparse/path_filesystem.hpp"

namespace yav::argparse {
namespace {

// A path is kept byte for byte, UTF-8 or not, and so is the file system
// library's path made from it.
TEST(Path, KeepsEveryByteThroughToTheFileSystemPath) {
    for (const std::string& native : {std::string("a/b c"), std::string("caf\xC3\xA9"), std::string("\xFF\xFE/x"),
                                      std::string("-"), std::string("a\nb")}) {
        const Path path(native);
        EXPECT_EQ(path.native(), native);
        EXPECT_EQ(to_filesystem(path).native(), native);
    }
}

}  // namespace
}  // namespace yav::argparse
