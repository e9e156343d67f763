#include "lint_checks.h"
#include "resource_uses.h"

#include <set>
#include <tuple>

namespace {

// Both ends are inclusive: 0 to 1000 and 1000 to 2000 overlap, as both are active at 1000.
bool Overlap(const ResourceWord& a, const ResourceWord& b)
{
    return a.start <= b.end && b.start <= a.end;
}

// Reports the reader when one of the makers runs after it while both play;
// whether it did.
bool ReportReadBeforeMade(const LintSubject& subject, const ResourceKey& key,
                          const ResourceWord& reader, const std::vector<ResourceWord>& makers,
                          LintReport& report)
{
    // Tracks run from the last to the first: a higher track runs earlier.
    for (const ResourceWord& maker : makers) {
        // With the reader on track 3, a maker on track 5 has already run and is passed over, while
        // one on track 1 is still to come. Makers on the reader's own track are passed over too.
        // The first maker that fits ends the search, so a problem names one maker.
        if (maker.track >= reader.track || !Overlap(maker, reader))
            continue;
        report.Problem(reader.line, reader.what + " reads " + ResourceName(subject, key) +
                                        " before it is made: " + maker.calling + " (line " +
                                        std::to_string(maker.line) +
                                        ") makes it, but runs later in each frame (the tracks "
                                        "run from the last in the file to the first)");
        return true;
    }
    return false;
}

}  // namespace

void CheckResourceOrder(const LintSubject& subject, LintReport& report)
{
    const ResourceUses uses = CollectResourceUses(subject);
    // One report for each event and resource, at its first word that reads it.
    std::set<std::tuple<std::size_t, std::size_t, ResourceKey>> reported;
    for (const auto& [key, reader] : uses.readers) {
        const auto makers = uses.makers.find(key);
        if (makers == uses.makers.end() || reported.count({reader.track, reader.event, key}))
            continue;
        if (ReportReadBeforeMade(subject, key, reader, makers->second, report))
            reported.insert({reader.track, reader.event, key});
    }
}
