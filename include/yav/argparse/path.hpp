#pragma once

#include <string>
#include <utility>

namespace yav::argparse {

// A file-system path as the platform's native text: any bytes, not
// necessarily UTF-8, kept exactly as typed. The parser holds paths as text
// and never needs the path library's parsing (nor the locale machinery it
// links in); a program that works with the file converts it when it does,
// with to_filesystem (argparse/path_filesystem.hpp).
class Path {
public:
    Path() = default;
    Path(std::string native) : native_(std::move(native)) {}  // NOLINT(google-explicit-constructor): a path is its text
    Path(const char* native) : native_(native) {}             // NOLINT(google-explicit-constructor)

    [[nodiscard]] const std::string& native() const { return native_; }

    friend bool operator==(const Path&, const Path&) = default;

private:
    std::string native_;
};

}  // namespace yav::argparse
