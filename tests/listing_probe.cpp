// A program built on run_cli whose value source lists, for every hint, the
// ids in the file PROBE_IDS names (each ended by a NUL), so a completion test
// can offer ids holding any byte; the Nth is described by the Nth text of the
// file PROBE_DESCRIPTIONS names (NUL-ended too), or else "a listed id". A
// record is appended to the file PROBE_RECORDS names, one line each, as yav
// renders it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>
#include <yav/cli/render.hpp>
#include <yav/cli/run.hpp>

namespace {

std::string file_named_by(const char* variable) {
    const char* path = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): no threads
    return path == nullptr ? std::string() : std::string(path);
}

// The texts of the file `variable` names, each ended by a NUL (the last
// one may end at the end of the file); none when it names no file.
std::vector<std::string> texts_of(const char* variable) {
    std::string all;
    if (std::FILE* in = std::fopen(file_named_by(variable).c_str(), "rb")) {
        for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
            all.push_back(static_cast<char>(c));
        }
        static_cast<void>(std::fclose(in));
    }
    std::vector<std::string> texts;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        texts.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return texts;
}

std::vector<yav::argparse::ValueCandidate> listed_ids(std::string_view /*hint*/) {
    const std::vector<std::string> descriptions = texts_of("PROBE_DESCRIPTIONS");
    std::vector<yav::argparse::ValueCandidate> ids;
    for (std::string& id : texts_of("PROBE_IDS")) {
        ids.push_back({std::move(id), ids.size() < descriptions.size() ? descriptions[ids.size()] : "a listed id"});
    }
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    return yav::cli::run_cli(
        argc, argv,
        [](const yav::cli::Commands& command) {
            std::FILE* out = std::fopen(file_named_by("PROBE_RECORDS").c_str(), "ab");
            if (out == nullptr) {
                return 1;
            }
            const std::string line = yav::cli::debug_string(command) + "\n";
            const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
            return std::fclose(out) == 0 && written ? 0 : 1;
        },
        listed_ids);
}
