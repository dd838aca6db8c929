// yav's answer to std::terminate, which is reached only by a fault of the
// program itself (an exception leaving a noexcept function): one line on
// stderr, then abort.
//
// It takes the place of the C++ library's default handler, which has this
// name: that one names the exception's type through the library's
// demangler, which alone would make a static yav 47 KB larger.
#include <cstdlib>
#include <exception>
#include <string_view>
#include <unistd.h>

#include "yav/cli/write_all.hpp"

namespace {

// Best effort: the process is about to abort, so a failed write changes nothing.
void write_stderr(std::string_view text) {
    static_cast<void>(yav::write_all(STDERR_FILENO, text));
}

}  // namespace

namespace __gnu_cxx {  // NOLINT(cert-dcl58-cpp,bugprone-reserved-identifier): replaces the library's default handler

void __verbose_terminate_handler() {  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    write_stderr("yav: internal error: terminated");
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& exception) {
            write_stderr(" by an uncaught exception: ");
            write_stderr(exception.what());
        } catch (...) {
            write_stderr(" by an uncaught exception");
        }
    }
    write_stderr("\n");
    std::abort();
}

}  // namespace __gnu_cxx
