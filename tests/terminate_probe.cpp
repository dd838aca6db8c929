// Ends in std::terminate while handling what the argument names, with yav's
// handler for it linked in as in yav: "exception" (a std::exception),
// "other" (any other thrown value) or "plain" (no exception at all).
#include <exception>
#include <stdexcept>
#include <string_view>

namespace {

[[noreturn]] void fail(std::string_view kind) {
    if (kind == "exception") {
        throw std::runtime_error("the probe's failure");
    }
    throw 42;  // NOLINT(hicpp-exception-baseclass): a value of no exception type
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view kind = argc > 1 ? argv[1] : "plain";
    if (kind == "plain") {
        std::terminate();
    }
    try {
        fail(kind);
    } catch (...) {
        // As when an exception leaves a noexcept function.
        std::terminate();
    }
}
