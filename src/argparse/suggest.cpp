/*
 * Finds the known names a mistyped word most likely meant. closest_matches scores the candidates
 * that differ from the typed word with jaro_similarity, keeps the best of those above 0.7 and
 * returns them in the order given, several when they tie. The result holds views, so the
 * candidates' text has to outlive it.
 */
#include "yav/argparse/suggest.hpp"

#include <algorithm>
#include <bitset>

namespace yav::argparse {

double jaro_similarity(std::string_view a, std::string_view b) {
    if (a.empty() && b.empty()) {
        return 1.0;
    }
    // Words typed on a command line are short; anything long is no typo.
    constexpr std::size_t longest_compared = 256;
    if (a.size() > longest_compared || b.size() > longest_compared) {
        return a == b ? 1.0 : 0.0;
    }
    // Characters pair up only within this distance. The 1 comes off only from length 2 up, since 0
    // - 1 would wrap round. For "start" and "strat" it is 5 / 2 - 1 = 1.
    const std::size_t window = std::max(a.size(), b.size()) / 2 - (std::max(a.size(), b.size()) >= 2 ? 1 : 0);
    std::bitset<longest_compared> a_matched;
    std::bitset<longest_compared> b_matched;
    std::size_t matches = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t from = i > window ? i - window : 0;
        const std::size_t to = std::min(b.size(), i + window + 1);
        for (std::size_t j = from; j < to; ++j) {
            if (!b_matched[j] && a[i] == b[j]) {
                a_matched[i] = true;
                b_matched[j] = true;
                ++matches;
                break;
            }
        }
    }
    if (matches == 0) {
        return 0.0;
    }
    std::size_t half_transpositions = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a_matched[i]) {
            continue;
        }
        // Both sides have equally many matched characters, so a match is found before `b` ends.
        while (!b_matched[j]) {
            ++j;
        }
        if (a[i] != b[j]) {
            ++half_transpositions;
        }
        ++j;
    }
    // "start" against "strat" has 5 matches, with "ar" facing "ra": 2 half transpositions make 1,
    // and (1 + 1 + 4/5) / 3 is about 0.933.
    const auto m = static_cast<double>(matches);
    const double transpositions = static_cast<double>(half_transpositions) / 2.0;
    return (m / static_cast<double>(a.size()) + m / static_cast<double>(b.size()) + (m - transpositions) / m) / 3.0;
}

std::vector<std::string_view> closest_matches(std::string_view typed, std::span<const std::string_view> candidates) {
    // One character is too little to guess from; below 0.7 nothing is alike.
    constexpr double alike_enough = 0.7;
    constexpr double tie = 1e-9;
    std::vector<std::string_view> best;
    if (typed.size() < 2) {
        return best;
    }
    double best_score = alike_enough;
    for (const std::string_view candidate : candidates) {
        if (candidate == typed) {
            continue;  // offering what was typed would help nobody
        }
        const double score = jaro_similarity(typed, candidate);
        // A clear winner drops the earlier ones; scores within 1e-9 count as equal, so rounding
        // does not break a tie.
        if (score > best_score + tie) {
            best.assign(1, candidate);
            best_score = score;
        } else if (score > alike_enough && score >= best_score - tie) {
            best.push_back(candidate);
        }
    }
    return best;
}

}  // namespace yav::argparse
