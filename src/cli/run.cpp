#include "yav/cli/run.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "yav/argparse/arena.hpp"
#include "yav/argparse/escape.hpp"
#include "yav/argparse/file_names.hpp"
#include "yav/argparse/help.hpp"
#include "yav/argparse/marks.hpp"
#include "yav/argparse/program_path.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/terminal.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/parse_cli.hpp"
#include "yav/cli/read_all.hpp"
#include "yav/cli/write_all.hpp"

namespace yav::cli {
namespace {

std::optional<std::string_view> variable(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread
    return value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
}

// Help and errors laid out for where they go: see argparse::choose_style.
argparse::Style style_for(int fd) {
    argparse::OutputFacts facts;
    facts.terminal = isatty(fd) != 0;
    winsize size{};
    if (facts.terminal && ioctl(fd, TIOCGWINSZ, &size) == 0) {  // NOLINT(cppcoreguidelines-pro-type-vararg)
        facts.columns = size.ws_col;
    }
    facts.no_color = variable("NO_COLOR");
    facts.clicolor = variable("CLICOLOR");
    facts.clicolor_force = variable("CLICOLOR_FORCE");
    facts.term = variable("TERM");
    facts.columns_variable = variable("COLUMNS");
    return argparse::choose_style(facts);
}

// Completion is asked for through the environment, so the grammar, its help
// and every parse stay exactly as they are:
//   YAV_COMPLETE=<shell> yav              prints the shell's registration script
//   YAV_COMPLETE=<shell> yav -- WORD...   answers for the last word, the one under the cursor
//   YAV_COMPLETE=<shell> yav -            the same for the line on standard input, where the script hands it so
constexpr std::string_view completion_variable = "YAV_COMPLETE";

// The running program's file, for the script to name this very program
// (argparse::program_for_script). Linux names it in /proc; elsewhere the
// path it was started by is what is known.
#if defined(__linux__)
constexpr std::string_view own_file = "/proc/self/exe";
#else
constexpr std::string_view own_file;
#endif

int answer_completion(std::string_view shell_word, int argc, const char* const* argv,
                      const argparse::ValueSource& values) {
    const argparse::ShellModule* const shell = argparse::shell_named(shell_word);
    if (shell == nullptr) {
        std::string message =
            "YAV_COMPLETE names no shell yav completes for: " + argparse::mark::whole(argparse::quoted(shell_word));
        const auto known = argparse::shell_modules();
        for (const argparse::ShellModule* module : known) {
            message.append(module == known.front() ? " (" : ", ").append(module->name);
        }
        return print(STDERR_FILENO, argparse::frame_error_line(message + ")", style_for(STDERR_FILENO)), 2);
    }
    if (argc <= 1) {
        constexpr std::string_view command = "yav";
        const std::string program =
            argparse::program_for_script(command, argc == 1 ? argv[0] : "", variable("PATH"), own_file);
        return print(STDOUT_FILENO,
                     argparse::registration_script(
                         *shell, {.command = command, .program = program, .variable = completion_variable}),
                     0);
    }
    const bool line_on_input =
        argc == 2 && std::string_view(argv[1]) == "-" && shell->asks == argparse::Asks::words_or_line;
    if (std::string_view(argv[1]) != "--" && !line_on_input) {
        return print(STDERR_FILENO,
                     argparse::frame_error_line("with YAV_COMPLETE set, yav takes '--' and the words of the line "
                                                "to complete",
                                                style_for(STDERR_FILENO)),
                     2);
    }
    std::array<std::byte, 512> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    argparse::Arena arena(buffer);
    const argparse::ArenaVector<std::string_view> arguments(argv + 2, argv + argc, &arena);
    std::string input;
    if (line_on_input) {
        if (const int failure = read_all(STDIN_FILENO, input); failure != 0) {
            const std::string reason = std::strerror(failure);  // NOLINT(concurrency-mt-unsafe): single-threaded
            return print(
                STDERR_FILENO,
                argparse::frame_error_line("cannot read the line to complete: " + reason, style_for(STDERR_FILENO)), 2);
        }
    }
    // The words as the shell will pass them, read by the shell's own module.
    const argparse::CompletionRequest request =
        shell->read_request(arguments, line_on_input ? std::optional<std::string_view>(input) : std::nullopt);
    if (request.words.size() < 2) {
        return 0;  // no word under the cursor yet: nothing to offer
    }
    std::vector<argparse::Candidate> candidates = complete_cli(request.words, values);
    candidates = argparse::with_files_listed(std::move(candidates), request.words.back(), *shell);
    return print(STDOUT_FILENO, argparse::render_candidates(candidates, *shell, request.typed, request.replaced), 0);
}

constexpr std::string_view out_of_memory = "yav: out of memory\n";

// Said by operator new when the heap gives nothing: a constant line and the
// end of the process, which need no memory at all. Throwing std::bad_alloc
// instead needs memory for the exception, which the C++ runtime takes from
// the heap or from its emergency pool; a process short of memory from the
// start may have neither, and the runtime then terminates.
[[noreturn]] void report_out_of_memory() noexcept {
    static_cast<void>(write_all(STDERR_FILENO, out_of_memory));
    std::_Exit(1);
}

// The program's own new-handler while the front end runs, and the caller's
// back after it.
class OutOfMemoryReport {
public:
    OutOfMemoryReport() noexcept : previous_(std::set_new_handler(report_out_of_memory)) {}
    OutOfMemoryReport(const OutOfMemoryReport&) = delete;
    OutOfMemoryReport& operator=(const OutOfMemoryReport&) = delete;
    OutOfMemoryReport(OutOfMemoryReport&&) = delete;
    OutOfMemoryReport& operator=(OutOfMemoryReport&&) = delete;
    ~OutOfMemoryReport() { std::set_new_handler(previous_); }

private:
    std::new_handler previous_;
};

int run(int argc, const char* const* argv, const Act& act, const argparse::ValueSource& values) {
    // Empty or "0" is off, as for other switches of the environment.
    if (const auto shell = variable(completion_variable.data()); shell && !shell->empty() && *shell != "0") {
        return answer_completion(*shell, argc, argv, values);
    }
    const auto outcome = parse_cli(argc, argv);
    if (!outcome) {
        const argparse::Error& error = outcome.error();
        const int fd = error.is_informational() ? STDOUT_FILENO : STDERR_FILENO;
        return print(fd, error_text(error, style_for(fd)), error.exit_code());
    }
    const auto& command = outcome.value().command;
    if (!command) {
        // Nothing to do (for example `yav --`): show what could be done.
        const argparse::Command root = root_command();
        const argparse::Command* const path[] = {&root};
        return print(STDERR_FILENO, argparse::render_help(path, style_for(STDERR_FILENO)), 2);
    }
    return act(*command);
}

}  // namespace

int print(int fd, std::string_view text, int status) {
    const int failure = write_all(fd, text);
    if (failure == 0) {
        return status;
    }
    std::string report = "yav: write error: ";
    report.append(std::strerror(failure)).push_back('\n');  // NOLINT(concurrency-mt-unsafe): single-threaded
    static_cast<void>(write_all(STDERR_FILENO, report));
    return 1;
}

int run_cli(int argc, const char* const* argv, const Act& act, const argparse::ValueSource& values) {
    // Before anything that allocates: from here on, running out of memory
    // is reported however early it comes.
    const OutOfMemoryReport out_of_memory_report;
    try {
        return run(argc, argv, act, values);
    } catch (const std::bad_alloc&) {
        // Thrown without operator new (an array length past any size, say).
        // Not the user's fault: no usage error, and no allocation to say so.
        static_cast<void>(write_all(STDERR_FILENO, out_of_memory));
        return 1;
    } catch (const std::exception& failure) {
        // Nothing else throws; should it, still end with a clear line, escaped
        // as it may quote what a user typed.
        std::string report = "yav: ";
        argparse::append_escaped(report, failure.what());
        report.push_back('\n');
        static_cast<void>(write_all(STDERR_FILENO, report));
        return 1;
    }
}

}  // namespace yav::cli
