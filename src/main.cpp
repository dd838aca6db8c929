// yav: parses its command line and prints the record it would dispatch.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

#include "argparse/arena.hpp"
#include "argparse/completion.hpp"
#include "argparse/escape.hpp"
#include "argparse/help.hpp"
#include "argparse/shell_glue.hpp"
#include "argparse/terminal.hpp"
#include "cli/grammar.hpp"
#include "cli/parse_cli.hpp"
#include "cli/render.hpp"
#include "write_all.hpp"

namespace {

// A failed write is a failure of the program, whatever was written before it:
// it is reported (if stderr still works) and ends with status 1.
int print(std::FILE* stream, std::string_view text, int status) {
    const int failure = yav::write_all(fileno(stream), text);
    if (failure == 0) {
        return status;
    }
    std::string report = "yav: write error: ";
    report.append(std::strerror(failure)).push_back('\n');  // NOLINT(concurrency-mt-unsafe): single-threaded
    static_cast<void>(yav::write_all(STDERR_FILENO, report));
    return 1;
}

std::optional<std::string_view> variable(const char* name) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read once, before any thread
    return value == nullptr ? std::nullopt : std::optional<std::string_view>(value);
}

// Help and errors laid out for where they go: see argparse::choose_style.
argparse::Style style_for(std::FILE* stream) {
    argparse::OutputFacts facts;
    const int fd = fileno(stream);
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
constexpr std::string_view completion_variable = "YAV_COMPLETE";

// The script runs this very binary, wherever it was started from.
std::string own_path(const char* fallback) {
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        return fallback;
    }
    return {path.data(), static_cast<std::size_t>(length)};
}

int answer_completion(std::string_view shell_word, int argc, char** argv) {
    const auto shell = argparse::shell_named(shell_word);
    if (!shell) {
        std::string message = "error: YAV_COMPLETE names no shell yav completes for: " + argparse::quoted(shell_word);
        for (const argparse::Shell known : argparse::all_shells) {
            message.append(known == argparse::all_shells.front() ? " (" : ", ").append(argparse::shell_name(known));
        }
        return print(stderr, message + ")\n", 2);
    }
    if (argc <= 1) {
        const std::string program = own_path(argc == 1 ? argv[0] : "yav");
        return print(stdout,
                     argparse::registration_script(
                         *shell, {.command = "yav", .program = program, .variable = completion_variable}),
                     0);
    }
    if (std::string_view(argv[1]) != "--") {
        return print(stderr, "error: with YAV_COMPLETE set, yav takes '--' and the words of the line to complete\n", 2);
    }
    std::array<std::byte, 512> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    argparse::Arena arena(buffer);
    const argparse::ArenaVector<std::string_view> words(argv + 2, argv + argc, &arena);
    if (words.size() < 2) {
        return 0;  // no word under the cursor yet: nothing to offer
    }
    return print(stdout, argparse::render_candidates(yav::cli::complete_cli(words)), 0);
}

int run(int argc, char** argv) {
    if (const auto shell = variable(completion_variable.data()); shell && !shell->empty()) {
        return answer_completion(*shell, argc, argv);
    }
    // The words as views, kept on the stack unless there are very many.
    std::array<std::byte, 1024> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    argparse::Arena arena(buffer);
    const argparse::ArenaVector<std::string_view> args(argv, argv + argc, &arena);
    const auto outcome = yav::cli::parse_cli(args);
    if (!outcome) {
        const argparse::Error& error = outcome.error();
        std::FILE* stream = error.is_informational() ? stdout : stderr;
        return print(stream, yav::cli::error_text(error, style_for(stream)), error.exit_code());
    }
    const auto& command = outcome.value().command;
    if (!command) {
        // Nothing to do (for example `yav --`): show what could be done.
        const argparse::Command root = yav::cli::root_command();
        const argparse::Command* const path[] = {&root};
        return print(stderr, argparse::render_help(path, style_for(stderr)), 2);
    }
    // Room for a typical record up front, so the line is not regrown as it is written.
    std::string line;
    line.reserve(256);
    yav::cli::append_debug(line, *command);
    line.push_back('\n');
    return print(stdout, line, 0);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        // Only running out of memory can get here; still answer with a clear error.
        std::fprintf(stderr, "error: %s\n", failure.what());
        return 2;
    }
}
