/*
 * Completes file names for a shell's TAB, reading the folder the typed text points into.
 * with_files_listed goes through the candidates and asks the shell module whether each path
 * candidate should be replaced by real names. If so, files_continuing lists the entries that
 * continue the typed part, marks folders with a slash and sorts them. Failures to open or read a
 * folder are not reported: they only leave fewer names.
 */
#include "yav/argparse/file_names.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "yav/argparse/byte_order.hpp"

namespace yav::argparse {
namespace {

// A folder, or a link to one. The entry's type, where the system gives it,
// spares a stat for all but links.
bool is_folder(const dirent& entry, const std::string& path) {
#if defined(DT_DIR)
    // An unknown type means the file system did not say, and a link's type says nothing of its
    // target, so both go on to stat, which follows links. A broken link fails there and counts as
    // no folder.
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) {
        return entry.d_type == DT_DIR;
    }
#else
    static_cast<void>(entry);
#endif
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Closes the folder however the listing ends.
struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

std::string dot_slash() {
    return "./";
}

std::string working_folder() {
    std::string folder(256, '\0');
    // getcwd reports ERANGE when the buffer is too small, so it grows from 256 to 512, 1024 and on
    // until the path fits. Another error, such as a working folder that was deleted, gives an
    // empty string.
    while (getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

std::vector<std::string> files_continuing(std::string_view typed) {
    const std::size_t slash = typed.rfind('/');
    // The folder keeps its slash, so "src/ma" splits into "src/" and "ma", while "ma" has an empty
    // folder and is looked up in ".".
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : typed.substr(0, slash + 1);
    const std::string_view stem = typed.substr(folder.size());
    std::vector<std::string> names;
    const std::unique_ptr<DIR, FolderCloser> entries(opendir(folder.empty() ? "." : std::string(folder).c_str()));
    if (!entries) {
        return names;
    }
    // An error reading the folder ends the listing, as its end does.
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !name.starts_with(stem) ||
            (name.starts_with('.') && !stem.starts_with('.'))) {
            continue;
        }
        // The typed folder is put back in front, both so the name continues what the user typed
        // and so stat can find it from the working folder.
        std::string shown = std::string(folder).append(name);
        if (is_folder(*entry, shown)) {
            shown.push_back('/');
        }
        names.push_back(std::move(shown));
    }
    // The views point into the strings of names, so they are taken only once the list has stopped
    // growing. The strings are moved out after the order is known.
    const std::vector<std::string_view> texts(names.begin(), names.end());
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::size_t index : byte_order(texts)) {
        sorted.push_back(std::move(names[index]));
    }
    return sorted;
}

std::vector<Candidate> with_files_listed(std::vector<Candidate> candidates, std::string_view word,
                                         const ShellModule& shell) {
    const auto starts_with_dash = [](const std::string& file) { return file.starts_with('-'); };
    std::vector<Candidate> listed;
    for (Candidate& candidate : candidates) {
        // The candidate's text is what comes before the file name: with "--out=" and the word
        // "--out=src/ma", the typed part is "src/ma". The min keeps substr in range when the
        // candidate is longer than the word.
        const std::string_view typed = word.substr(std::min(candidate.text.size(), word.size()));
        const bool own_word = candidate.text.empty();
        const FileListing listing =
            candidate.kind == CandidateKind::path ? shell.lists_files(own_word, typed) : FileListing::none;
        std::vector<std::string> files;
        if (listing != FileListing::none) {
            files = files_continuing(typed);
        }
        // The candidate is passed on unchanged when the shell wants no listing, or wants one only
        // for names with a leading dash and none is found. Otherwise the files take its place, and
        // if there are none it disappears.
        if (listing == FileListing::none ||
            (listing == FileListing::where_dashed && std::ranges::none_of(files, starts_with_dash))) {
            listed.push_back(std::move(candidate));
            continue;
        }
        const std::string dash_prefix = shell.before_dash_name();
        for (const std::string& file : files) {
            // A file named "-x" standing alone as a word would read as an option, so the shell's
            // prefix goes before it. After a text such as "--out=" it needs none.
            const bool reads_as_option = own_word && starts_with_dash(file);
            listed.push_back({candidate.text + (reads_as_option ? dash_prefix : "") + file, "", CandidateKind::file});
        }
    }
    return listed;
}

}  // namespace yav::argparse
