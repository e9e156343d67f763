#include "closest_names.h"

#include <algorithm>
#include <cctype>

namespace {

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance; letters that differ only in case are equal.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

}  // namespace

std::string DidYouMean(const std::string& name, const std::vector<std::string>& candidates)
{
    // A third of the name may be wrong, and at least two letters.
    const std::size_t nearEnough = std::max<std::size_t>(2, name.size() / 3);
    std::size_t best = nearEnough + 1;
    std::vector<std::string> closest;
    for (const std::string& candidate : candidates) {
        if (candidate == name)
            continue;
        const std::size_t distance = EditDistance(name, candidate);
        if (distance < best) {
            best = distance;
            closest.clear();
        }
        if (distance == best &&
            std::find(closest.begin(), closest.end(), candidate) == closest.end())
            closest.push_back(candidate);
    }
    // Many names equally near point nowhere (Effect7 among Effect0 to Effect3).
    if (closest.empty() || closest.size() > 2)
        return {};
    std::string text = " (did you mean " + closest.front();
    if (closest.size() == 2)
        text += " or " + closest.back();
    return text + "?)";
}
