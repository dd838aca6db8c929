// Writes jot's manual pages, shell completions and reference:
//   jot_docgen OUTPUT_DIR
#include <array>
#include <yav/argparse/documents.hpp>

#include "jot.hpp"

namespace {

using yav::argparse::ManEntry;

// In the first entry --pin is a flag and takes no value, so "call" already belongs to WORDS; in
// the last, 4 fills NOTE and home fills NAME.
constexpr std::array examples{
    ManEntry{"jot add --pin call the plumber", "Add a note kept above the others."},
    ManEntry{"jot list --limit 5", "Show the first five notes."},
    ManEntry{"jot tag add 4 home", "Tag note 4 with home."},
};

// Hand-written text: nothing here ties it to what jot.cpp returns from run, so a change of status
// there needs one here.
constexpr std::array exit_statuses{
    ManEntry{"0", "The note was kept, or the help or the version was printed."},
    ManEntry{"1", "jot could not go on: a write failed or memory ran out."},
    ManEntry{"2", "The command line does not parse; the error is on standard error."},
};

}  // namespace

int main(int argc, char** argv) {
    // Jot is the same record type that jot.cpp parses into, so both programs work from one set of
    // declarations. The designated initializers must keep the order of the struct's members.
    return yav::argparse::documents_main<jot::Jot>(argc, argv,
                                                   {.release_date = "2027-01-03",
                                                    .description = "jot keeps short notes, tagged and ranked.",
                                                    .examples = examples,
                                                    .exit_statuses = exit_statuses});
}
