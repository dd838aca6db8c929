// jot: keeps short notes. Here it prints the record its command line gave,
// where a real program would act on it.
#include "jot.hpp"

#include <string>
#include <unistd.h>
#include <yav/argparse/record_rendering.hpp>
#include <yav/argparse/run.hpp>

int main(int argc, char** argv) {
    return yav::argparse::run<jot::Jot>(argc, argv, [](const jot::Jot& jot) {
        const std::string line = yav::argparse::debug_string(*jot.command) + "\n";
        return yav::argparse::print("jot", STDOUT_FILENO, line, 0);
    });
}
