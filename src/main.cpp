// yav: parses its command line and prints the record it would dispatch.
#include <string>
#include <unistd.h>

#include "yav/cli/render.hpp"
#include "yav/cli/run.hpp"

int main(int argc, char** argv) {
    return yav::cli::run_cli(argc, argv, [](const yav::cli::Commands& command) {
        // Room for a typical record up front, so the line is not regrown as it is written.
        std::string line;
        line.reserve(256);
        yav::cli::append_debug(line, command);
        line.push_back('\n');
        return yav::cli::print(STDOUT_FILENO, line, 0);
    });
}
