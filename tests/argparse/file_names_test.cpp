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

#include "shell_module.hpp"
#include "yav/argparse/byte_order.hpp"
#include "yav/argparse/shells.hpp"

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

using Listed = std::vector<Candidate>;

// A path candidate is replaced by the files it can be where the shell's own
// file completion would not do: after "--option=" and for a name typed as a
// word of its own only in nushell, never from '~' on; any other candidate
// stays as it is.
TEST_F(FilesContinuing, EachShellHasTheFilesListedWhereItsOwnCompletionWouldNotDo) {
    const Candidate option{"--to", "Where", CandidateKind::option};
    const struct {
        std::string_view shell;
        Candidate candidate;
        std::string word;
        Listed listed;
    } rows[] = {
        {"nushell",
         {"--f=", "", CandidateKind::path},
         "--f=" + folder_ + "n",
         {{"--f=" + folder_ + "notes.txt", "", CandidateKind::file}}},
        {"nushell", {"", "", CandidateKind::path}, folder_ + "dr", {{folder_ + "drafts/", "", CandidateKind::file}}},
        {"nushell", {"", "", CandidateKind::path}, folder_ + "x", {}},
        {"nushell", {"", "", CandidateKind::path}, "~/x", {{"", "", CandidateKind::path}}},
        // After '=' nushell passes a '~' as it is: a folder of that name, which is not here.
        {"nushell", {"--f=", "", CandidateKind::path}, "--f=~/x", {}},
        {"nushell", option, "--t", {option}},
        {"bash", {"--f=", "", CandidateKind::path}, "--f=" + folder_ + "n", {{"--f=", "", CandidateKind::path}}},
        {"bash", {"", "", CandidateKind::path}, folder_ + "-", {{"", "", CandidateKind::path}}},
        {"fish", {"--f=", "", CandidateKind::path}, "--f=" + folder_ + "n", {{"--f=", "", CandidateKind::path}}},
        {"zsh", {"--f=", "", CandidateKind::path}, "--f=" + folder_ + "n", {{"--f=", "", CandidateKind::path}}},
        {"elvish", {"--f=", "", CandidateKind::path}, "--f=" + folder_ + "n", {{"--f=", "", CandidateKind::path}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(with_files_listed({row.candidate}, row.word, shell(row.shell)), row.listed)
            << row.shell << ": " << row.word;
    }
}

// A file name with nothing typed yet, as a word of its own, in a folder
// holding a name starting with '-', which would read as an option: bash and
// nushell get the files listed with "./" before such a name, fish (which
// hides a candidate starting with '.' until one is typed) with the folder's
// absolute path; zsh's and elvish's scripts put "./" there themselves. In a
// folder without such a name, only nushell gets the files listed.
TEST_F(FilesContinuing, ANameStartingWithADashGoesInAsAPath) {
    // The working folder is the process's: it is given back however the test ends.
    struct Kept {
        std::filesystem::path before = std::filesystem::current_path();
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        Kept(Kept&&) = delete;
        Kept& operator=(Kept&&) = delete;
        ~Kept() {
            std::error_code ignored;
            std::filesystem::current_path(before, ignored);
        }
    } const kept;
    std::filesystem::current_path(folder_);
    const std::string here = std::filesystem::current_path().native() + "/";
    const auto files = [](std::string_view dash_prefix) {
        Listed listed;
        for (const std::string_view name :
             {"-dash", "Zeta", "broken", "caf\xc3\xa9", "drafts/", "linked/", "notes.txt", "plan.md"}) {
            listed.push_back(
                {(name == "-dash" ? std::string(dash_prefix) : "") + std::string(name), "", CandidateKind::file});
        }
        return listed;
    };
    const Listed unchanged{{"", "", CandidateKind::path}};
    const struct {
        std::string_view shell;
        Listed here;
        Listed without_dash;
    } rows[] = {
        {"bash", files("./"), unchanged},
        {"fish", files(here), unchanged},
        {"nushell", files("./"), {{"inner/", "", CandidateKind::file}}},
        {"zsh", unchanged, unchanged},
        {"elvish", unchanged, unchanged},
    };
    for (const auto& row : rows) {
        std::filesystem::current_path(folder_);
        EXPECT_EQ(with_files_listed(unchanged, "", shell(row.shell)), row.here) << row.shell;
        std::filesystem::current_path(folder_ + "drafts");
        EXPECT_EQ(with_files_listed(unchanged, "", shell(row.shell)), row.without_dash) << row.shell << " in drafts/";
    }
}

TEST(WorkingFolder, IsTheAbsolutePathOfTheWorkingFolder) {
    EXPECT_EQ(working_folder(), std::filesystem::current_path().native());
}

}  // namespace
}  // namespace yav::argparse
