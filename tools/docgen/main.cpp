// Writes yav's shell completions and manual page, generated from the grammar:
//   yav_docgen OUTPUT_DIR
// gives OUTPUT_DIR/completions/{yav.bash,_yav,yav.fish,yav.elv,yav.nu}, OUTPUT_DIR/man/yav.1 and a page
// per command beside it (yav-send.1, yav-live-start.1, ...).
// The completion scripts only register yav: yav itself answers each request.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "yav/argparse/manpage.hpp"
#include "yav/argparse/shell_glue.hpp"
#include "yav/cli/grammar.hpp"

namespace {

// The date the page carries: SOURCE_DATE_EPOCH when set, so builds can be
// reproduced, otherwise the release's date.
constexpr const char* release_date = "2026-12-16";

std::string page_date() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");  // NOLINT(concurrency-mt-unsafe): single-threaded tool
    if (epoch == nullptr || *epoch == '\0') {
        return release_date;
    }
    const auto seconds = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    std::array<char, 16> text{};
    if (gmtime_r(&seconds, &utc) == nullptr || std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc) == 0) {
        return release_date;
    }
    return text.data();
}

constexpr std::array exit_statuses{
    yav::argparse::ManEntry{"0", "The record, the help or the version was printed."},
    yav::argparse::ManEntry{"1",
                            "yav could not go on: a write failed or memory ran out; it says so on standard error "
                            "when it can."},
    yav::argparse::ManEntry{"2", "The command line does not parse (a usage error); the error is on standard error."},
};

constexpr std::array examples{
    yav::argparse::ManEntry{"yav setup myid", "Register a perch called myid that listens for messages."},
    yav::argparse::ManEntry{"yav send target myid --deferred",
                            "Send a message from myid to the perch target, spooled until a hook delivers it."},
    yav::argparse::ManEntry{"yav poll myid --once", "Wait for the next message to myid, print it and exit."},
    yav::argparse::ManEntry{"yav live start waffle --period 600",
                            "Start the live agent waffle, woken every 600 seconds."},
    yav::argparse::ManEntry{"yav new-alarm myid 5m -- --check the build",
                            "Remind myid in five minutes; after --, the message may start with a dash."},
    yav::argparse::ManEntry{"yav help live start", "Show the help of yav live start."},
};

constexpr std::array completion_setup{
    yav::argparse::ManEntry{"source <(YAV_COMPLETE=bash yav)", "In ~/.bashrc, for bash."},
    yav::argparse::ManEntry{"source <(YAV_COMPLETE=zsh yav)", "In ~/.zshrc, for zsh, after compinit."},
    yav::argparse::ManEntry{"YAV_COMPLETE=fish yav > ~/.config/fish/completions/yav.fish", "Once, for fish."},
    yav::argparse::ManEntry{"eval (env YAV_COMPLETE=elvish yav | slurp)", "In ~/.config/elvish/rc.elv, for elvish."},
    yav::argparse::ManEntry{"mkdir ($nu.user-autoload-dirs.0); "
                            "YAV_COMPLETE=nushell yav | save -f ($nu.user-autoload-dirs.0 | path join yav.nu)",
                            "Once, for nushell 0.107 or newer."},
};

constexpr std::array sections{
    yav::argparse::ManSection{"EXAMPLES", {}, examples},
    yav::argparse::ManSection{
        "SHELL COMPLETION",
        "yav completes its own command lines: the shell's script hands the words typed so far to yav with "
        "YAV_COMPLETE set to the shell's name, and yav answers with what may come next, read by the same parser "
        "that reads the command line, so what is offered always parses. With YAV_COMPLETE set and no other "
        "words, yav prints the script that registers it. Installed packages put these scripts where each shell "
        "finds them; to register by hand:",
        completion_setup},
};

constexpr std::array environment{
    yav::argparse::ManEntry{"NO_COLOR", "When set and not empty, help and errors are never coloured."},
    yav::argparse::ManEntry{"CLICOLOR", "When 0, help and errors are not coloured on a terminal."},
    yav::argparse::ManEntry{"CLICOLOR_FORCE",
                            "When set, not empty and not 0, help and errors are coloured even into files and pipes."},
    yav::argparse::ManEntry{"COLUMNS",
                            "The width help and errors wrap to in files and pipes, and on a terminal that does not "
                            "report one."},
    yav::argparse::ManEntry{"TERM", "When unset or dumb, help and errors are not coloured on a terminal."},
    yav::argparse::ManEntry{"YAV_COMPLETE",
                            "When set to bash, zsh, fish, elvish or nushell, yav answers a shell's completion request "
                            "instead of running; see SHELL COMPLETION. Empty or 0 is off."},
};

bool write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// yav.1 and a page per command; pages of commands no longer there are removed first.
bool write_man_pages(const std::filesystem::path& folder, const yav::argparse::Command& root,
                     const yav::argparse::ManPageText& page) {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        if (entry.path().extension() == ".1") {
            std::filesystem::remove(entry.path(), failure);
        }
    }
    bool written = write(folder / "yav.1", yav::argparse::man_page(root, page));
    for (const yav::argparse::ManPage& command : yav::argparse::command_man_pages(root, page.date)) {
        written = written && write(folder / (command.name + ".1"), command.text);
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: yav_docgen OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path output(argv[1]);
    const yav::argparse::Command root = yav::cli::root_command();
    const std::string date = page_date();
    const yav::argparse::ManPageText page{
        .date = date,
        .description =
            "yav lets Claude Code sessions and long-running agents exchange messages through "
            "listener inboxes called perches. People run it from a shell; Claude Code hooks run it "
            "before and after tool use; and yav runs its own background wrapper loops through "
            "hidden subcommands.",
        .sections = sections,
        .exit_statuses = exit_statuses,
        .environment = environment,
        .see_also = "bash(1), zsh(1), fish(1), elvish(1), nu(1)",
    };
    const auto script = [](yav::argparse::Shell shell) {
        return yav::argparse::registration_script(shell,
                                                  {.command = "yav", .program = "yav", .variable = "YAV_COMPLETE"});
    };
    const bool written = write(output / "completions" / "yav.bash", script(yav::argparse::Shell::bash)) &&
                         write(output / "completions" / "_yav", script(yav::argparse::Shell::zsh)) &&
                         write(output / "completions" / "yav.fish", script(yav::argparse::Shell::fish)) &&
                         write(output / "completions" / "yav.elv", script(yav::argparse::Shell::elvish)) &&
                         write(output / "completions" / "yav.nu", script(yav::argparse::Shell::nushell)) &&
                         write_man_pages(output / "man", root, page);
    if (!written) {
        std::fprintf(stderr, "yav_docgen: cannot write under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
