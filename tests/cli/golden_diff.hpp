#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A unified diff of a golden file and what is shown now, so that a failing
// golden test prints what changed, a few lines around each change, rather
// than both texts whole.
namespace yav::cli::golden {

// The lines of `text`, each without its '\n'.
inline std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// One line of an edit script: kept (' '), removed ('-') or added ('+').
struct Edit {
    char op;
    std::string_view line;
};

// The edits from `before` to `after`: the common lines at both ends are
// kept, and between them a longest common subsequence is kept (or, for a
// middle too large to compare line by line, nothing is).
inline std::vector<Edit> edits(const std::vector<std::string_view>& before,
                               const std::vector<std::string_view>& after) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    const std::size_t rows = before.size() - head - tail;
    const std::size_t columns = after.size() - head - tail;
    constexpr std::size_t most_cells = std::size_t{1} << 24;
    const bool compare = rows * columns <= most_cells;
    // common[i][j]: the longest common subsequence of the middles' lines from i and from j on.
    std::vector<std::uint32_t> common(compare ? (rows + 1) * (columns + 1) : 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return common[i * (columns + 1) + j]; };
    for (std::size_t i = compare ? rows : 0; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;) {
            at(i, j) =
                before[head + i] == after[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::vector<Edit> script;
    for (std::size_t i = 0; i < head; ++i) {
        script.push_back({' ', before[i]});
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < rows || j < columns) {
        if (compare && i < rows && j < columns && before[head + i] == after[head + j]) {
            script.push_back({' ', before[head + i]});
            ++i;
            ++j;
        } else if (i < rows && (j == columns || !compare || at(i + 1, j) >= at(i, j + 1))) {
            script.push_back({'-', before[head + i++]});
        } else {
            script.push_back({'+', after[head + j++]});
        }
    }
    for (std::size_t k = before.size() - tail; k < before.size(); ++k) {
        script.push_back({' ', before[k]});
    }
    return script;
}

// The unified diff from `before` to `after` with `context` kept lines around
// each change; empty when the two are equal.
inline std::string unified_diff(std::string_view before, std::string_view after, std::string_view before_name,
                                std::string_view after_name, std::size_t context = 3) {
    const std::vector<Edit> script = edits(lines_of(before), lines_of(after));
    std::vector<std::size_t> changed;
    for (std::size_t k = 0; k < script.size(); ++k) {
        if (script[k].op != ' ') {
            changed.push_back(k);
        }
    }
    if (changed.empty()) {
        return before == after ? std::string() : "(the texts differ only in their last line's end)\n";
    }
    std::string out = "--- " + std::string(before_name) + "\n+++ " + std::string(after_name) + "\n";
    // Lines of each side before edit `k`.
    std::vector<std::size_t> old_line(script.size() + 1, 0);
    std::vector<std::size_t> new_line(script.size() + 1, 0);
    for (std::size_t k = 0; k < script.size(); ++k) {
        old_line[k + 1] = old_line[k] + (script[k].op != '+' ? 1 : 0);
        new_line[k + 1] = new_line[k] + (script[k].op != '-' ? 1 : 0);
    }
    // The first line of a side's range, or the line before an empty one.
    const auto range = [](std::size_t first, std::size_t count) {
        return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
    };
    for (std::size_t c = 0; c < changed.size();) {
        const std::size_t start = changed[c] > context ? changed[c] - context : 0;
        std::size_t end = std::min(script.size(), changed[c] + context + 1);
        while (++c < changed.size() && changed[c] <= end + context) {
            end = std::min(script.size(), changed[c] + context + 1);
        }
        out += "@@ -" + range(old_line[start], old_line[end] - old_line[start]) + " +" +
               range(new_line[start], new_line[end] - new_line[start]) + " @@\n";
        for (std::size_t k = start; k < end; ++k) {
            out.append(1, script[k].op).append(script[k].line).append("\n");
        }
    }
    return out;
}

}  // namespace yav::cli::golden
