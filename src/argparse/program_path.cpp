#include "yav/argparse/program_path.hpp"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "yav/argparse/file_names.hpp"

namespace yav::argparse {
namespace {

struct FileId {
    dev_t device;
    ino_t inode;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> file_id(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileId{status.st_dev, status.st_ino};
}

bool is_executable_file(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The running program's file: `self`, or where that is not known, the file
// it was run as.
std::optional<FileId> running_program(std::string_view run_as, std::optional<std::string_view> path,
                                      std::string_view self) {
    if (!self.empty()) {
        return file_id(std::string(self));
    }
    if (run_as.find('/') != std::string_view::npos) {
        return file_id(std::string(run_as));
    }
    const std::optional<std::string> found = path && !run_as.empty() ? found_on_path(run_as, *path) : std::nullopt;
    return found ? file_id(*found) : std::nullopt;
}

// `file` as an absolute path, the working folder before a relative one.
std::string absolute(std::string_view file) {
    if (file.starts_with('/')) {
        return std::string(file);
    }
    while (file.starts_with("./")) {
        file.remove_prefix(2);
    }
    std::string folder = working_folder();
    if (folder.empty()) {
        return std::string(file);
    }
    if (!folder.ends_with('/')) {
        folder.push_back('/');
    }
    return folder.append(file);
}

// PATH's folders that name the same folder from anywhere: a relative one
// (the empty one among them) is the working folder of each TAB to come.
std::string absolute_folders(std::string_view path) {
    std::string kept;
    while (!path.empty()) {
        const std::size_t colon = std::min(path.find(':'), path.size());
        const std::string_view folder = path.substr(0, colon);
        if (folder.starts_with('/')) {
            kept.append(kept.empty() ? "" : ":").append(folder);
        }
        path.remove_prefix(std::min(colon + 1, path.size()));
    }
    return kept;
}

}  // namespace

std::optional<std::string> found_on_path(std::string_view name, std::string_view path) {
    std::string file;
    while (true) {
        const std::size_t colon = path.find(':');
        const std::string_view folder = path.substr(0, colon);
        file.assign(folder).append(folder.empty() ? "" : "/").append(name);
        if (is_executable_file(file)) {
            return file;
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        path.remove_prefix(colon + 1);
    }
}

std::string program_for_script(std::string_view command, std::string_view run_as, std::optional<std::string_view> path,
                               std::string_view self) {
    const std::optional<FileId> running = running_program(run_as, path, self);
    const auto is_running = [&running](const std::optional<std::string>& file) {
        return running && file && file_id(*file) == running;
    };
    // Named by the command only where PATH finds it from any folder.
    if (path) {
        const std::string from_anywhere = absolute_folders(*path);
        if (!from_anywhere.empty() && is_running(found_on_path(command, from_anywhere))) {
            return std::string(command);
        }
    }
    if (run_as.find('/') != std::string_view::npos) {
        return absolute(run_as);
    }
    // Run by another name that PATH found: the file it found.
    if (path && !run_as.empty()) {
        if (std::optional<std::string> found = found_on_path(run_as, *path); is_running(found)) {
            return absolute(*found);
        }
    }
    return std::string(command);
}

}  // namespace yav::argparse
