/*
 * Writes a program's documents under one folder: shell completion scripts with a tab-separated
 * list of them, manual pages, and a Markdown reference, each derived from the grammar.
 * write_documents makes one CompletionGlue, and both the scripts and the manual page's shell
 * section are filled in from it, so the two agree on names. The ShellTexts have to be complete
 * before the page's sections are made from them. The writers report by bool, and the first false
 * ends the run with status 1, leaving files already written in place.
 */
#include "yav/argparse/documents.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "yav/argparse/reference.hpp"
#include "yav/argparse/shells.hpp"

namespace yav::argparse {
namespace {

// The date the pages carry: SOURCE_DATE_EPOCH when set, so builds can be
// reproduced, otherwise the release's date.
std::string page_date(std::string_view release_date) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");  // NOLINT(concurrency-mt-unsafe): single-threaded tool
    // A variable that is set but empty counts as unset, so it falls back to the release date
    // instead of being read as 0.
    if (epoch == nullptr || *epoch == '\0') {
        return std::string(release_date);
    }
    const auto seconds = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    std::array<char, 16> text{};
    // gmtime_r reads the seconds as UTC, so the date does not depend on the machine's time zone:
    // 86400 gives 1970-01-02. A usual date takes 10 characters and the terminator. A count of
    // seconds that gmtime_r cannot represent, or a year too long for the 16 characters, makes one
    // of the calls fail, and the release date is used.
    if (gmtime_r(&seconds, &utc) == nullptr || std::strftime(text.data(), text.size(), "%Y-%m-%d", &utc) == 0) {
        return std::string(release_date);
    }
    return text.data();
}

// Texts of the engine's own conventions; @COMMAND@ and @VARIABLE@ are the
// program's name and its completion variable.
constexpr std::string_view completion_intro =
    "@COMMAND@ completes its own command lines: the shell's script hands the words typed so far to @COMMAND@ "
    "with @VARIABLE@ set to the shell's name, and @COMMAND@ answers with what may come next, read by the same "
    "parser that reads the command line, so what is offered always parses. With @VARIABLE@ set and no other "
    "words, @COMMAND@ prints the script that registers it. Installed packages put these scripts where each "
    "shell finds them; to register by hand:";

// Entries whose names and texts do not depend on the program. fill_shell_texts copies them first
// and then appends the completion variable's own entry, which is known only at run time.
constexpr std::array fixed_environment{
    ManEntry{"NO_COLOR", "When set and not empty, help and errors are never coloured."},
    ManEntry{"CLICOLOR", "When 0, help and errors are not coloured on a terminal."},
    ManEntry{"CLICOLOR_FORCE",
             "When set, not empty and not 0, help and errors are coloured even into files and pipes."},
    ManEntry{"COLUMNS",
             "The width help and errors wrap to in files and pipes, and on a terminal that does not report one."},
    ManEntry{"TERM", "When unset or dumb, help and errors are not coloured on a terminal."},
};

// `texts` joined by `between`, the last two by `last`.
std::string joined(const std::vector<std::string_view>& texts, std::string_view between, std::string_view last) {
    // With ", " and " or ", the texts a, b, c give "a, b or c", and a, b give "a or b". A single
    // text comes out without a separator, and an empty list gives an empty string.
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
// entries view the texts here, which are therefore never copied nor moved.
struct ShellTexts {
    ShellTexts() = default;
    ShellTexts(const ShellTexts&) = delete;
    ShellTexts& operator=(const ShellTexts&) = delete;
    // Moving is ruled out as well as copying because a short string may keep its characters inside
    // the object itself, so views of it would be left pointing at the old place. The struct is
    // therefore created empty and filled through a reference.
    ShellTexts(ShellTexts&&) = delete;
    ShellTexts& operator=(ShellTexts&&) = delete;
    ~ShellTexts() = default;

    std::string intro;
    std::vector<std::string> setup_lines;
    std::vector<std::string> setup_places;
    std::string complete_variable;
    std::string see_also;
    std::vector<ManEntry> setup;
    std::vector<ManEntry> environment;
};

// Expects empty `texts`: the lists are appended to, and a second call would repeat the shells.
void fill_shell_texts(ShellTexts& texts, const CompletionGlue& glue) {
    std::vector<std::string_view> names;
    std::vector<std::string_view> pages;
    for (const ShellModule* shell : shell_modules()) {
        texts.setup_lines.push_back(filled_in(shell->setup_line, glue));
        texts.setup_places.push_back(filled_in(shell->setup_place, glue));
        names.push_back(shell->name);
        pages.push_back(shell->manual_page);
    }
    // A second loop, because push_back can reallocate the vectors and move their strings, which
    // would break views taken during the first loop. From here on neither vector may grow. Both
    // were filled in step, so one index picks the line and the place of the same shell.
    for (std::size_t index = 0; index < texts.setup_lines.size(); ++index) {
        texts.setup.push_back({texts.setup_lines[index], texts.setup_places[index]});
    }
    texts.intro = filled_in(completion_intro, glue);
    texts.complete_variable = "When set to " + joined(names, ", ", " or ") + ", " + std::string(glue.command) +
                              " answers a shell's completion request instead of running; see SHELL COMPLETION. "
                              "Empty or 0 is off.";
    texts.see_also = joined(pages, ", ", ", ");
    texts.environment.assign(fixed_environment.begin(), fixed_environment.end());
    // Comes after complete_variable has its final text, since the entry views that string;
    // assigning to it later could leave the entry dangling.
    texts.environment.push_back({glue.variable, texts.complete_variable});
}

bool write(const std::filesystem::path& file, const std::string& text) {
    std::error_code failure;
    // The error code is not examined here: if the folder does not exist, opening the file fails,
    // the insertion then does nothing, and the stream's state makes the result false. An existing
    // file is replaced, and binary mode keeps line ends as they are in `text`.
    std::filesystem::create_directories(file.parent_path(), failure);
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// NAME.1 and a page per command; the program's pages of commands no longer
// there are removed first, and no other file of the folder.
bool write_man_pages(const std::filesystem::path& folder, const Command& root, const ManPageText& page) {
    const std::string name(root.name());
    std::error_code failure;
    // With the error code passed, a folder that does not exist yet yields an empty range, so a
    // first run has nothing to remove and goes straight to writing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::string file = entry.path().filename().string();
        // For a program named tool, tool.1 and tool-send.1 match, while toolbox.1 and
        // tool-notes.txt stay. The hyphen is what keeps apart programs whose names merely begin
        // alike.
        if (entry.path().extension() == ".1" && (file == name + ".1" || file.starts_with(name + "-"))) {
            std::filesystem::remove(entry.path(), failure);
        }
    }
    // Has to follow the removal, whose pattern matches the new pages too.
    bool written = write(folder / (std::string(root.name()) + ".1"), man_page(root, page));
    for (const ManPage& command : command_man_pages(root, page.date)) {
        // After one failure the && skips the remaining writes, and false is carried to the caller.
        written = written && write(folder / (command.name + ".1"), command.text);
    }
    return written;
}

// Each script, then the list of them, which the build and the install read.
bool write_completions(const std::filesystem::path& folder, const CompletionGlue& glue) {
    bool written = true;
    std::string listed;
    for (const ShellModule* shell : shell_modules()) {
        const std::string file = filled_in(shell->file, glue);
        written = written && write(folder / file, registration_script(*shell, glue));
        // One row per shell: its name, the script's file here, the folder to install into and the
        // name it gets there. The row is added even when a write has failed, but the list is then
        // not written.
        listed.append(shell->name).append("\t").append(file).append("\t").append(shell->install_folder);
        listed.append("\t").append(filled_in(shell->installed_name, glue)).append("\n");
    }
    return written && write(folder / "shells.tsv", listed);
}

}  // namespace

int write_documents(const Command& grammar, std::string_view completion_variable, const Documents& documents,
                    std::string_view folder) {
    const std::filesystem::path output(folder);
    // The names the scripts and their setup lines are written with: the
    // program is found on PATH by its name.
    const CompletionGlue glue{.command = grammar.name(), .program = grammar.name(), .variable = completion_variable};
    const std::string date = page_date(documents.release_date);
    ShellTexts shells;
    // Filled before the sections below are made, as they take its intro and setup entries in their
    // state at that point.
    fill_shell_texts(shells, glue);
    const std::array sections{
        ManSection{"EXAMPLES", {}, documents.examples},
        ManSection{"SHELL COMPLETION", shells.intro, shells.setup},
    };
    const ManPageText page{
        .date = date,
        .description = documents.description,
        .sections = sections,
        .exit_statuses = documents.exit_statuses,
        .environment = shells.environment,
        .see_also = shells.see_also,
    };
    // The order matters on failure: || stops at the first writer that returns false, so failed
    // scripts mean no manual pages and no reference are attempted.
    if (!write_completions(output / "completions", glue) || !write_man_pages(output / "man", grammar, page) ||
        !write(output / "reference.md", markdown_reference(grammar))) {
        // %s needs terminated text, which a string_view does not promise, hence the temporary
        // strings; they live until the call has returned.
        std::fprintf(stderr, "%s: cannot write the documents under %s\n", std::string(grammar.name()).c_str(),
                     std::string(folder).c_str());
        return 1;
    }
    return 0;
}

}  // namespace yav::argparse
