#include "yav/argparse/file_names.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace yav::argparse {

std::vector<std::string> files_continuing(std::string_view typed) {
    const std::size_t slash = typed.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : typed.substr(0, slash + 1);
    const std::string_view stem = typed.substr(folder.size());
    std::vector<std::string> names;
    std::error_code failure;
    std::filesystem::directory_iterator entries(
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder), failure);
    for (; !failure && entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
        const std::string name = entries->path().filename().native();
        if (!name.starts_with(stem) || (name.starts_with('.') && !stem.starts_with('.'))) {
            continue;
        }
        std::string shown = std::string(folder) + name;
        std::error_code not_a_folder;
        if (entries->is_directory(not_a_folder)) {
            shown.push_back('/');
        }
        names.push_back(std::move(shown));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace yav::argparse
