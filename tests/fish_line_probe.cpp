// Reads a fish line on standard input as yav's completion reads it, and
// writes its words, each ended by a NUL: a real fish can then be held to it
// (fish_line_test.py).
#include <cstdio>
#include <string>
#include <unistd.h>
#include <yav/argparse/read_all.hpp>
#include <yav/argparse/shells/fish.hpp>

int main() {
    std::string line;
    if (yav::argparse::read_all(STDIN_FILENO, line) != 0) {
        return 2;
    }
    const yav::argparse::FishLine read = yav::argparse::read_fish_line(line);
    for (const std::string& word : read.words) {
        static_cast<void>(std::fwrite(word.data(), 1, word.size() + 1, stdout));
    }
    return 0;
}
