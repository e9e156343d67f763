#include "lint_checks.h"
#include "resource_uses.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace {

struct Stretch {
    uint32_t from;
    uint32_t to;  // inclusive
};

// The first moment of [from, to] that none of the makers' events covers.
std::optional<Stretch> FirstUncovered(uint32_t from, uint32_t to,
                                      std::vector<ResourceWord> makers)
{
    std::sort(makers.begin(), makers.end(),
              [](const ResourceWord& a, const ResourceWord& b) { return a.start < b.start; });
    uint64_t next = from;  // the first moment not yet covered
    for (const ResourceWord& maker : makers) {
        if (next > to)
            return std::nullopt;
        if (maker.end < next)
            continue;
        if (maker.start > next)
            return Stretch{static_cast<uint32_t>(next), std::min(maker.start - 1, to)};
        next = static_cast<uint64_t>(maker.end) + 1;
    }
    if (next > to)
        return std::nullopt;
    return Stretch{static_cast<uint32_t>(next), to};
}

}  // namespace

// A group exists only while an event that makes it plays, and an effect
// that finds it missing logs a line in every such frame. Swarms and beats
// are left out: what their readers do without them (a ribbon keeps what it
// built) is no fault.
void CheckGroupGaps(const LintSubject& subject, LintReport& report)
{
    const ResourceUses uses = CollectResourceUses(subject);
    const uint32_t last = subject.demo.settings.runningTime;
    std::set<std::tuple<std::size_t, std::size_t, ResourceKey>> reported;
    for (const auto& [key, reader] : uses.readers) {
        const auto makers = uses.makers.find(key);
        if (key.first != "group" || makers == uses.makers.end() || reader.start > last ||
            reported.count({reader.track, reader.event, key}))
            continue;
        const std::optional<Stretch> gap =
            FirstUncovered(reader.start, std::min(reader.end, last), makers->second);
        if (!gap)
            continue;
        reported.insert({reader.track, reader.event, key});
        report.Problem(reader.line, reader.what + " reads " + ResourceName(subject, key) +
                                        " from " + std::to_string(gap->from) + " to " +
                                        std::to_string(gap->to) +
                                        " ms, while no event makes it (the log says it is "
                                        "missing in every such frame)");
    }
}
