#pragma once

#include <span>
#include <string_view>

#include "yav/argparse/command.hpp"
#include "yav/argparse/manpage.hpp"
#include "yav/argparse/run.hpp"

// A program's documents, generated from its grammar by its build: the
// manual pages, a registration script for each shell and the Markdown
// reference. The CMake function yav_argparse_documents builds a generator
// from a source that calls documents_main, runs it and installs what it
// writes.
namespace yav::argparse {

// What the documents say besides the grammar and the engine's conventions
// (the shells, the environment it reads).
struct Documents {
    std::string_view release_date;  // the pages' date, YYYY-MM-DD, unless SOURCE_DATE_EPOCH gives one
    std::string_view description;   // what the program is for, one paragraph
    std::span<const ManEntry> examples;
    std::span<const ManEntry> exit_statuses;
};

// Writes under `folder`:
//   man/NAME.1 and a page per command (NAME-send.1, ...), after removing
//     the program's pages of commands no longer there;
//   completions/ with each shell's registration script under the file name
//     its module gives, and shells.tsv, a line a shell:
//     "SHELL<TAB>FILE<TAB>FOLDER<TAB>NAME", where a package installs FILE
//     as FOLDER/NAME under its data folder (share/);
//   reference.md, every visible command in Markdown.
// The scripts only register the program: it answers each request itself.
// Gives 0, or 1 after saying on stderr what could not be written.
[[nodiscard]] int write_documents(const Command& grammar, std::string_view completion_variable,
                                  const Documents& documents, std::string_view folder);

// The whole of a generator, `GENERATOR OUTPUT_DIR`, for the program whose
// root record is `Root`: gives 2 with its usage when not given one folder.
template <class Root>
[[nodiscard]] int documents_main(int argc, const char* const* argv, const Documents& documents) {
    if (argc != 2) {
        static_cast<void>(write_all(STDERR_FILENO, "usage: GENERATOR OUTPUT_DIR\n"));
        return 2;
    }
    return write_documents(grammar_of<Root>, completion_variable<Root>(), documents, argv[1]);
}

}  // namespace yav::argparse
