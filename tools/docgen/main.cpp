// Writes yav's documents, generated from the grammar: its manual pages, a
// completion script for each shell and the Markdown reference.
//   yav_docgen OUTPUT_DIR
// (see yav/argparse/documents.hpp for what is written where).
#include <array>
#include <string_view>

#include "yav/argparse/documents.hpp"
#include "yav/cli/grammar.hpp"
#include "yav/cli/records.hpp"

namespace {

using yav::argparse::ManEntry;

// Pairs of an exit status and its meaning, used only as text for the documents: an edit here
// changes what they say, not what yav returns, so the two must be kept in step by hand.
constexpr std::array exit_statuses{
    ManEntry{"0", "The record, the help or the version was printed."},
    ManEntry{"1", "yav could not go on: a write failed or memory ran out; it says so on standard error when it can."},
    ManEntry{"2", "The command line does not parse (a usage error); the error is on standard error."},
};

// Each entry pairs a command line with its explanation. Both are plain strings that nothing here
// checks against the grammar, so a renamed command or option has to be changed here too.
constexpr std::array examples{
    ManEntry{"yav setup myid", "Register a perch called myid that listens for messages."},
    ManEntry{"yav send target myid --deferred",
             "Send a message from myid to the perch target, spooled until a hook delivers it."},
    ManEntry{"yav poll myid --once", "Wait for the next message to myid, print it and exit."},
    ManEntry{"yav live start waffle --period 600", "Start the live agent waffle, woken every 600 seconds."},
    ManEntry{"yav new-alarm myid 5m -- --check the build",
             "Remind myid in five minutes; after --, the message may start with a dash."},
    ManEntry{"yav help live start", "Show the help of yav live start."},
};

// Holds the hand-written text that goes with the grammar. The designated initializers must keep
// the order in which Documents declares its members, or this does not compile.
constexpr yav::argparse::Documents documents{
    .release_date = "2026-12-16",
    .description =
        "yav lets Claude Code sessions and long-running agents exchange messages through listener "
        "inboxes called perches. People run it from a shell; Claude Code hooks run it before and after "
        "tool use; and yav runs its own background wrapper loops through hidden subcommands.",
    .examples = examples,
    .exit_statuses = exit_statuses,
};

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so 2 means exactly one argument: no directory gives 1, two
    // give 3, and both stop before argv[1] is used.
    if (argc != 2) {
        // Descriptor 2 is standard error; the write's result is dropped because the run already
        // ends in failure.
        static_cast<void>(yav::argparse::write_all(2, "usage: yav_docgen OUTPUT_DIR\n"));
        return 2;
    }
    // The grammar as yav's library builds it, not built again here.
    return yav::argparse::write_documents(yav::cli::root_command(), yav::argparse::completion_variable<yav::cli::Cli>(),
                                          documents, argv[1]);
}
