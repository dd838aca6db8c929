#include "yav/argparse/program_path.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace yav::argparse {
namespace {

// A folder of programs named yav: two different ones (a/ and b/), a link to
// a/yav, a yav that may not be run, and a folder named yav.
class ProgramForScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (std::filesystem::temp_directory_path() / "yav-program-XXXXXX").native();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
        for (const char* folder : {"a", "b", "link", "plain", "folder/yav"}) {
            std::filesystem::create_directories(root_ + "/" + folder);
        }
        for (const char* file : {"a/yav", "b/yav", "plain/yav", "a/yav-beta"}) {
            std::ofstream(root_ + "/" + file) << "#!/bin/sh\n";
        }
        using std::filesystem::perms;
        for (const char* file : {"a/yav", "b/yav", "a/yav-beta"}) {
            std::filesystem::permissions(root_ + "/" + file, perms::owner_all);
        }
        std::filesystem::permissions(root_ + "/plain/yav", perms::owner_read | perms::owner_write);
        std::filesystem::create_symlink(root_ + "/a/yav", root_ + "/link/yav");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    [[nodiscard]] std::string at(std::string_view file) const { return root_ + "/" + std::string(file); }

    std::string root_;
};

// The program is named "yav" exactly when PATH's yav is this program; else
// by the path it was run as, never resolved. `self` empty: a system that
// names no file of the running program, where the path it was run as is it.
TEST_F(ProgramForScript, NamesTheCommandOnlyWhenPathFindsThisProgram) {
    const struct {
        std::string_view run_as;               // relative to the folder when it holds a '/'
        std::optional<std::string_view> path;  // folders of the folder, ':' between them
        std::string_view self;                 // this program's file, in the folder
        std::string_view named;                // "yav", or a file of the folder
    } rows[] = {
        {"yav", "a", "a/yav", "yav"},
        {"/a/yav", "a", "a/yav", "yav"},
        {"/a/yav", "b", "a/yav", "/a/yav"},
        {"/a/yav", "b:a", "a/yav", "/a/yav"},
        {"/a/yav", "a:b", "a/yav", "yav"},
        {"/a/yav", std::nullopt, "a/yav", "/a/yav"},
        {"/a/yav", "", "a/yav", "/a/yav"},
        // Links count by what they lead to, and are named as they stand.
        {"/link/yav", std::nullopt, "a/yav", "/link/yav"},
        {"/link/yav", "b", "a/yav", "/link/yav"},
        {"/a/yav", "link", "a/yav", "yav"},
        // execvp passes over a file that may not be run and a folder.
        {"/a/yav", "plain:a", "a/yav", "yav"},
        {"/a/yav", "folder:a", "a/yav", "yav"},
        {"/a/yav", "plain", "a/yav", "/a/yav"},
        // Run by another name PATH found: the file found.
        {"yav-beta", "b:a", "a/yav-beta", "/a/yav-beta"},
        {"yav-beta", "b", "a/yav-beta", "yav"},
        // No argv[0]: nothing but the command is known.
        {"", "b", "a/yav", "yav"},
        {"", std::nullopt, "a/yav", "yav"},
        // Where the system names no file of the running program.
        {"/a/yav", "a", "", "yav"},
        {"/a/yav", "b", "", "/a/yav"},
        {"yav", "a", "", "yav"},
        {"/link/yav", "a", "", "yav"},
        {"/link/yav", "b", "", "/link/yav"},
    };
    for (const auto& row : rows) {
        const std::string run_as =
            row.run_as.starts_with('/') ? root_ + std::string(row.run_as) : std::string(row.run_as);
        std::optional<std::string> path;
        if (row.path) {
            path.emplace();
            std::string_view folders = *row.path;
            while (!folders.empty()) {
                const std::size_t colon = folders.find(':');
                path->append(path->empty() ? "" : ":").append(at(folders.substr(0, colon)));
                folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
            }
        }
        const std::string self = row.self.empty() ? std::string() : at(row.self);
        const std::string named = row.named.starts_with('/') ? root_ + std::string(row.named) : std::string(row.named);
        EXPECT_EQ(program_for_script("yav", run_as, path, self), named)
            << "run as " << row.run_as << ", PATH " << row.path.value_or("(unset)") << ", self " << row.self;
    }
}

// A relative path it was run as is made absolute from the working folder,
// and an empty folder of PATH is the working one; a program found on PATH
// only through such a folder is named by a path, since each TAB to come
// has a working folder of its own.
TEST_F(ProgramForScript, ReadsRelativePathsFromTheWorkingFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    const std::string from_b = program_for_script("yav", "./b/yav", at("a"), at("b/yav"));
    const std::string from_link = program_for_script("yav", "link/yav", at("b"), at("a/yav"));
    std::filesystem::current_path(at("a"));
    const std::string other_name = program_for_script("yav", "yav-beta", ":" + at("b"), at("a/yav-beta"));
    const std::string found_here = program_for_script("yav", "/elsewhere/yav", at("plain") + "::", at("a/yav"));
    std::filesystem::current_path(before);
    EXPECT_EQ(from_b, at("b/yav"));
    EXPECT_EQ(from_link, at("link/yav"));
    EXPECT_EQ(other_name, at("a/yav-beta"));
    EXPECT_EQ(found_here, "/elsewhere/yav");
}

// The first executable file of the name, as execvp would run it.
TEST_F(ProgramForScript, FindsOnPathAsExecvpDoes) {
    EXPECT_EQ(found_on_path("yav", at("plain") + ":" + at("folder") + ":" + at("b") + ":" + at("a")), at("b/yav"));
    EXPECT_EQ(found_on_path("yav", at("plain")), std::nullopt);
    EXPECT_EQ(found_on_path("yav-beta", at("b") + ":" + at("a") + "/"), at("a") + "//yav-beta");
}

}  // namespace
}  // namespace yav::argparse
