// Help and error texts compared byte for byte with the golden files in
// tests/golden (regenerate with tests/golden/update.sh and review the diff).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/parse_cli.hpp"

namespace yav::cli {
namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) {
        fields.push_back(field);
    }
    return fields;
}

TEST(Golden, HelpAndErrorTextsMatchTheirFiles) {
    const std::string dir = YAV_GOLDEN_DIR;
    std::istringstream cases(read_file(dir + "/cases.txt"));
    int compared = 0;
    for (std::string line; std::getline(cases, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::vector<std::string> fields = split_tabs(line);
        SCOPED_TRACE(fields.front());
        std::vector<std::string_view> args{"yav"};
        args.insert(args.end(), fields.begin() + 1, fields.end());
        const auto outcome = parse_cli(args);
        ASSERT_FALSE(outcome);
        EXPECT_EQ(error_text(outcome.error()), read_file(dir + "/" + fields.front() + ".txt"));
        ++compared;
    }
    EXPECT_EQ(compared, 13);
}

}  // namespace
}  // namespace yav::cli
