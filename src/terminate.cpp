// yav's answer to std::terminate, which is reached only by a fault of the
// program itself (an exception leaving a noexcept function): one line on
// stderr, then abort.
#include <cstdlib>
#include <exception>
#include <string_view>
#include <unistd.h>

#include "yav/argparse/write_all.hpp"

namespace {

// Best effort: the process is about to abort, so a failed write changes nothing.
void write_stderr(std::string_view text) {
    static_cast<void>(yav::argparse::write_all(STDERR_FILENO, text));
}

[[noreturn]] void report_termination() noexcept {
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

}  // namespace

#if defined(__GLIBCXX__)
// libstdc++'s default handler has this name, and a program's definition
// takes its place. One installed with std::set_terminate would leave the
// default linked in, and with it the demangler it names the exception's type
// with, which alone makes a static yav 47 KB larger.
namespace __gnu_cxx {  // NOLINT(cert-dcl58-cpp,bugprone-reserved-identifier): replaces the library's default handler

void __verbose_terminate_handler() {  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    report_termination();
}

}  // namespace __gnu_cxx
#else
// Other C++ libraries (libc++) give their default no name a program can
// replace: yav's is installed before main runs.
namespace {
[[maybe_unused]] const std::terminate_handler library_default = std::set_terminate(report_termination);
}  // namespace
#endif
