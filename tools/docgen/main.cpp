// Writes yav's shell completions and manual page, generated from the grammar:
//   yav_docgen OUTPUT_DIR
// gives OUTPUT_DIR/completions/ with a script for each shell of the engine's
// table, under the file name its module gives (yav.bash, ...), and
// shells.tsv, a line a shell: "SHELL<TAB>FILE<TAB>FOLDER<TAB>NAME", where a
// package installs FILE as FOLDER/NAME under its data folder (share/); then
// OUTPUT_DIR/man/yav.1 and a page per command beside it (yav-send.1,
// yav-live-start.1, ...). The completion scripts only register yav: yav
// itself answers each request.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "yav/argparse/manpage.hpp"
#include "yav/argparse/shells.hpp"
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

// The names the completion scripts and their setup lines are written with.
constexpr yav::argparse::CompletionGlue glue{.command = "yav", .program = "yav", .variable = "YAV_COMPLETE"};

constexpr std::string_view completion_intro =
    "yav completes its own command lines: the shell's script hands the words typed so far to yav with "
    "YAV_COMPLETE set to the shell's name, and yav answers with what may come next, read by the same parser "
    "that reads the command line, so what is offered always parses. With YAV_COMPLETE set and no other "
    "words, yav prints the script that registers it. Installed packages put these scripts where each shell "
    "finds them; to register by hand:";

constexpr std::array fixed_environment{
    yav::argparse::ManEntry{"NO_COLOR", "When set and not empty, help and errors are never coloured."},
    yav::argparse::ManEntry{"CLICOLOR", "When 0, help and errors are not coloured on a terminal."},
    yav::argparse::ManEntry{"CLICOLOR_FORCE",
                            "When set, not empty and not 0, help and errors are coloured even into files and pipes."},
    yav::argparse::ManEntry{"COLUMNS",
                            "The width help and errors wrap to in files and pipes, and on a terminal that does not "
                            "report one."},
    yav::argparse::ManEntry{"TERM", "When unset or dumb, help and errors are not coloured on a terminal."},
};

// `texts` joined by `between`, the last two by `last`.
std::string joined(const std::vector<std::string_view>& texts, std::string_view between, std::string_view last) {
    std::string out;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index != 0) {
            out.append(index + 1 == texts.size() ? last : between);
        }
        out.append(texts[index]);
    }
    return out;
}

// What the page says of the shells, from the table of shells; the page's
// entries view the texts here.
// The texts hold views of the lines they own: never copied nor moved.
struct ShellTexts {
    ShellTexts() = default;
    ShellTexts(const ShellTexts&) = delete;
    ShellTexts& operator=(const ShellTexts&) = delete;
    ShellTexts(ShellTexts&&) = delete;
    ShellTexts& operator=(ShellTexts&&) = delete;
    ~ShellTexts() = default;

    std::vector<std::string> setup_lines;
    std::vector<std::string> setup_places;
    std::string complete_variable;
    std::string see_also;
    std::vector<yav::argparse::ManEntry> setup;
    std::vector<yav::argparse::ManEntry> environment;
};

void fill_shell_texts(ShellTexts& texts) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> pages;
    for (const yav::argparse::ShellModule* shell : yav::argparse::shell_modules()) {
        texts.setup_lines.push_back(yav::argparse::filled_in(shell->setup_line, glue));
        texts.setup_places.push_back(yav::argparse::filled_in(shell->setup_place, glue));
        names.push_back(shell->name);
        pages.push_back(shell->manual_page);
    }
    for (std::size_t index = 0; index < texts.setup_lines.size(); ++index) {
        texts.setup.push_back({texts.setup_lines[index], texts.setup_places[index]});
    }
    texts.complete_variable = "When set to " + joined(names, ", ", " or ") +
                              ", yav answers a shell's completion request instead of running; see SHELL COMPLETION. "
                              "Empty or 0 is off.";
    texts.see_also = joined(pages, ", ", ", ");
    texts.environment.assign(fixed_environment.begin(), fixed_environment.end());
    texts.environment.push_back({"YAV_COMPLETE", texts.complete_variable});
}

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
    ShellTexts shells;
    fill_shell_texts(shells);
    const std::array sections{
        yav::argparse::ManSection{"EXAMPLES", {}, examples},
        yav::argparse::ManSection{"SHELL COMPLETION", completion_intro, shells.setup},
    };
    const yav::argparse::ManPageText page{
        .date = date,
        .description =
            "yav lets Claude Code sessions and long-running agents exchange messages through "
            "listener inboxes called perches. People run it from a shell; Claude Code hooks run it "
            "before and after tool use; and yav runs its own background wrapper loops through "
            "hidden subcommands.",
        .sections = sections,
        .exit_statuses = exit_statuses,
        .environment = shells.environment,
        .see_also = shells.see_also,
    };
    // Each script, then the list of them, which the build and the install read.
    bool written = true;
    std::string listed;
    for (const yav::argparse::ShellModule* shell : yav::argparse::shell_modules()) {
        const std::string file = yav::argparse::filled_in(shell->file, glue);
        written = written && write(output / "completions" / file, yav::argparse::registration_script(*shell, glue));
        listed.append(shell->name).append("\t").append(file).append("\t").append(shell->install_folder);
        listed.append("\t").append(yav::argparse::filled_in(shell->installed_name, glue)).append("\n");
    }
    written =
        written && write(output / "completions" / "shells.tsv", listed) && write_man_pages(output / "man", root, page);
    if (!written) {
        std::fprintf(stderr, "yav_docgen: cannot write under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
