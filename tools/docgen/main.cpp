// Writes yav's shell completions and manual page, generated from the grammar:
//   yav_docgen OUTPUT_DIR
// gives OUTPUT_DIR/completions/{yav.bash,_yav,yav.fish} and OUTPUT_DIR/man/yav.1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "argparse/completion.hpp"
#include "argparse/manpage.hpp"
#include "cli/grammar.hpp"

namespace {

bool write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: yav_docgen OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::filesystem::path output(argv[1]);
    const argparse::Command root = yav::cli::root_command();
    const bool written = write(output / "completions" / "yav.bash", argparse::bash_completion(root)) &&
                         write(output / "completions" / "_yav", argparse::zsh_completion(root)) &&
                         write(output / "completions" / "yav.fish", argparse::fish_completion(root)) &&
                         write(output / "man" / "yav.1", argparse::man_page(root));
    if (!written) {
        std::fprintf(stderr, "yav_docgen: cannot write under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
