#include "yav/argparse/file_names.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "yav/argparse/byte_order.hpp"

namespace yav::argparse {
namespace {

// Bytes compare unsigned, as std::string compares them, and equal texts stay
// in the order given.
TEST(ByteOrder, OrdersAsAStableSortByBytes) {
    const struct {
        std::vector<std::string_view> texts;
        std::vector<std::size_t> order;
    } rows[] = {
        {{}, {}},
        {{"only"}, {0}},
        {{"b", "a", "c"}, {1, 0, 2}},
        {{"same", "other", "same", "same"}, {1, 0, 2, 3}},
        {{"caf\xc3\xa9", "cafe", "Cafe", "caf"}, {2, 3, 1, 0}},
        {{"ab", "a", "", "a"}, {2, 1, 3, 0}},
        {{std::string_view("a\0b", 3), "a", std::string_view("a\0a", 3)}, {1, 2, 0}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(byte_order(row.texts), row.order) << row.texts.size() << " texts";
    }
}

// A folder of its own for each run, removed after it.
class FilesContinuing : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "yav-files-XXXXXX").native();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name + "/";
        for (const char* file : {"notes.txt", "plan.md", "Zeta", "caf\xc3\xa9", ".hidden", "-dash"}) {
            std::ofstream(folder_ + file) << "x";
        }
        std::filesystem::create_directories(folder_ + "drafts/inner");
        std::filesystem::create_directory(folder_ + ".config");
        std::filesystem::create_directory_symlink("drafts", folder_ + "linked");
        std::filesystem::create_symlink("nowhere", folder_ + "broken");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
};

// Each name as typed's folder part and the name, a '/' after a folder or a
// link to one, sorted by bytes; names starting with '.' only once a '.' is
// typed, and never "." or "..".
TEST_F(FilesContinuing, ListsTheNamesThatContinueTheWord) {
    const struct {
        std::string_view stem;
        std::vector<std::string_view> names;
    } rows[] = {
        {"", {"-dash", "Zeta", "broken", "caf\xc3\xa9", "drafts/", "linked/", "notes.txt", "plan.md"}},
        {"n", {"notes.txt"}},
        {"caf", {"caf\xc3\xa9"}},
        {"dr", {"drafts/"}},
        {"drafts/", {"drafts/inner/"}},
        {"l", {"linked/"}},
        {".", {".config/", ".hidden"}},
        {".h", {".hidden"}},
        {"x", {}},
        {"missing/", {}},
        {"notes.txt/", {}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> wanted;
        for (const std::string_view name : row.names) {
            wanted.push_back(folder_ + std::string(name));
        }
        EXPECT_EQ(files_continuing(folder_ + std::string(row.stem)), wanted) << "typed: " << row.stem;
    }
}

TEST(WorkingFolder, IsTheAbsolutePathOfTheWorkingFolder) {
    EXPECT_EQ(working_folder(), std::filesystem::current_path().native());
}

}  // namespace
}  // namespace yav::argparse
