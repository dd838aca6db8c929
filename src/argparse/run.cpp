#include "yav/argparse/run.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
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
#include "yav/argparse/read_all.hpp"
#include "yav/argparse/shells.hpp"
#include "yav/argparse/terminal.hpp"

namespace yav::argparse {
namespace {

std::optional<std::string_view> variable(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread
    return value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
}

// Help and errors laid out for where they go: see choose_style.
Style style_for(int fd) {
    OutputFacts facts;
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
    return choose_style(facts);
}

std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// The running program's file, for the script to name this very program
// (program_for_script). Linux names it in /proc; elsewhere the path it was
// started by is what is known.
#if defined(__linux__)
constexpr std::string_view own_file = "/proc/self/exe";
#else
constexpr std::string_view own_file;
#endif

// Completion is asked for through the environment, so the grammar, its help
// and every parse stay exactly as they are:
//   NAME_COMPLETE=<shell> NAME              prints the shell's registration script
//   NAME_COMPLETE=<shell> NAME -- WORD...   answers for the last word, the one under the cursor
//   NAME_COMPLETE=<shell> NAME -            the same for the line on standard input, where the script hands it so
int answer_completion(const Command& grammar, std::string_view asking, std::string_view shell_word, int argc,
                      const char* const* argv, const ValueSource& values) {
    const std::string_view name = grammar.name();
    const ShellModule* const shell = shell_named(shell_word);
    if (shell == nullptr) {
        std::string message = joined({asking, " names no shell ", name, " completes for: "});
        message.append(mark::whole(quoted(shell_word)));
        const auto known = shell_modules();
        for (const ShellModule* module : known) {
            message.append(module == known.front() ? " (" : ", ").append(module->name);
        }
        message.push_back(')');
        return print(name, STDERR_FILENO, frame_error_line(message, style_for(STDERR_FILENO)), 2);
    }
    if (argc <= 1) {
        const std::string program = program_for_script(name, argc == 1 ? argv[0] : "", variable("PATH"), own_file);
        return print(name, STDOUT_FILENO,
                     registration_script(*shell, {.command = name, .program = program, .variable = asking}), 0);
    }
    const bool line_on_input = argc == 2 && std::string_view(argv[1]) == "-" && shell->asks == Asks::words_or_line;
    if (std::string_view(argv[1]) != "--" && !line_on_input) {
        return print(name, STDERR_FILENO,
                     frame_error_line(
                         joined({"with ", asking, " set, ", name, " takes '--' and the words of the line to complete"}),
                         style_for(STDERR_FILENO)),
                     2);
    }
    std::array<std::byte, 512> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    Arena arena(buffer);
    const ArenaVector<std::string_view> arguments(argv + 2, argv + argc, &arena);
    std::string input;
    if (line_on_input) {
        if (const int failure = read_all(STDIN_FILENO, input); failure != 0) {
            const std::string reason = std::strerror(failure);  // NOLINT(concurrency-mt-unsafe): single-threaded
            return print(name, STDERR_FILENO,
                         frame_error_line("cannot read the line to complete: " + reason, style_for(STDERR_FILENO)), 2);
        }
    }
    // The words as the shell will pass them, read by the shell's own module.
    const CompletionRequest request =
        shell->read_request(arguments, line_on_input ? std::optional<std::string_view>(input) : std::nullopt);
    if (request.words.size() < 2) {
        return 0;  // no word under the cursor yet: nothing to offer
    }
    std::vector<Candidate> candidates = complete(grammar, request.words, values);
    candidates = with_files_listed(std::move(candidates), request.words.back(), *shell);
    return print(name, STDOUT_FILENO, render_candidates(candidates, *shell, request.typed, request.replaced), 0);
}

// The program's own new-handler while the front end runs, and the caller's
// back after it.
class OutOfMemoryReport {
public:
    explicit OutOfMemoryReport(std::new_handler report) noexcept : previous_(std::set_new_handler(report)) {}
    OutOfMemoryReport(const OutOfMemoryReport&) = delete;
    OutOfMemoryReport& operator=(const OutOfMemoryReport&) = delete;
    OutOfMemoryReport(OutOfMemoryReport&&) = delete;
    OutOfMemoryReport& operator=(OutOfMemoryReport&&) = delete;
    ~OutOfMemoryReport() { std::set_new_handler(previous_); }

private:
    std::new_handler previous_;
};

int run_line(int argc, const char* const* argv, const Front& front, const ValueSource& values) {
    const Command& grammar = front.grammar;
    // Empty or "0" is off, as for other switches of the environment.
    const std::string_view asking = front.completion_variable;
    if (const auto shell = variable(front.completion_variable); shell && !shell->empty() && *shell != "0") {
        return answer_completion(grammar, asking, *shell, argc, argv, values);
    }
    // The words as views, kept on the stack unless there are very many.
    std::array<std::byte, 1024> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    Arena arena(buffer);
    const ArenaVector<std::string_view> words(argv, argv + std::max(argc, 0), &arena);
    const auto outcome = front.dispatch(front.steps, grammar, words);
    if (!outcome) {
        const Error& error = outcome.error();
        const int fd = error.is_informational() ? STDOUT_FILENO : STDERR_FILENO;
        return print(grammar.name(), fd, render_error(error, grammar, style_for(fd)), error.exit_code());
    }
    if (!outcome.value()) {
        // Nothing to do (for example `tool --`): show what could be done.
        const Command* const path[] = {&grammar};
        return print(grammar.name(), STDERR_FILENO, render_help(path, style_for(STDERR_FILENO)), 2);
    }
    return *outcome.value();
}

}  // namespace

int print(std::string_view program, int fd, std::string_view text, int status) {
    const int failure = write_all(fd, text);
    if (failure == 0) {
        return status;
    }
    std::string report(program);
    report.append(": write error: ").append(std::strerror(failure)).push_back('\n');  // NOLINT(concurrency-mt-unsafe)
    static_cast<void>(write_all(STDERR_FILENO, report));
    return 1;
}

int run_front(int argc, const char* const* argv, const Front& front, const ValueSource& values) {
    // Before anything that allocates: from here on, running out of memory
    // is reported however early it comes.
    const OutOfMemoryReport out_of_memory_report(front.report_out_of_memory);
    try {
        return run_line(argc, argv, front, values);
    } catch (const std::bad_alloc&) {
        // Thrown without operator new (an array length past any size, say).
        // Not the user's fault: no usage error, and no allocation to say so.
        static_cast<void>(write_all(STDERR_FILENO, front.out_of_memory));
        return 1;
    } catch (const std::exception& failure) {
        // The front end throws nothing else; the act may. Still end with a
        // clear line, escaped as it may quote what a user typed.
        std::string report(front.grammar.name());
        report.append(": ");
        append_escaped(report, failure.what());
        report.push_back('\n');
        static_cast<void>(write_all(STDERR_FILENO, report));
        return 1;
    }
}

}  // namespace yav::argparse
