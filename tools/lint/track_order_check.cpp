/*
 * Reports events that never play or start late because of the order of events on their track.
 * CheckTrackOrder goes through a track in file order and carries along the latest end so far.
 * CheckEvent compares each event with it before that event's own end is taken in, so an event is
 * not measured against itself.
 */
#include "lint_checks.h"

namespace {

std::string Ms(uint32_t time)
{
    return std::to_string(time) + " ms";
}

std::string OnLine(uint64_t line)
{
    return line > 0 ? " (line " + std::to_string(line) + ")" : "";
}

// The earlier event of a track that ends last: in each frame the player
// takes the first event of the track that has not ended, so no later event
// plays before this one has ended.
struct LatestEnd {
    bool any = false;
    std::size_t event = 0;
    uint32_t end = 0;
};

void CheckEvent(const LintSubject& subject, std::size_t k, std::size_t j,
                const LatestEnd& earlier, LintReport& report)
{
    const Event& event = subject.demo.tracks[k].events[j];
    const uint64_t line = subject.places.EventLine(k, j);
    const std::string name = EventName(k, j);
    const std::string blocker = "the earlier event " + std::to_string(earlier.event) +
                                " of its track" +
                                OnLine(subject.places.EventLine(k, earlier.event)) +
                                ", which ends at " + Ms(earlier.end);
    // An event gets one problem at most, so the cases run from never playing to starting late.
    // After an event that ends at 1000, one from 500 to 800 never plays, one from 1000 to 2000
    // starts late because ends are inclusive, and one from 1001 to 2000 passes.
    if (event.end < event.start)
        report.Problem(line, name + " ends at " + Ms(event.end) + ", before it starts at " +
                                 Ms(event.start) + ", so it never plays");
    else if (earlier.any && earlier.end >= event.end)
        report.Problem(line, name + " (" + Ms(event.start) + " to " + Ms(event.end) +
                                 ") never plays: it ends no later than " + blocker);
    else if (earlier.any && earlier.end >= event.start)
        report.Problem(line, name + " starts at " + Ms(event.start) + " but plays only after " +
                                 Ms(earlier.end) + ": it overlaps " + blocker);
}

}  // namespace

void CheckTrackOrder(const LintSubject& subject, LintReport& report)
{
    for (std::size_t k = 0; k < subject.demo.tracks.size(); ++k) {
        const std::vector<Event>& events = subject.demo.tracks[k].events;
        LatestEnd earlier;
        for (std::size_t j = 0; j < events.size(); ++j) {
            CheckEvent(subject, k, j, earlier, report);
            // On equal ends the earlier event stays the one named as blocker.
            if (!earlier.any || events[j].end > earlier.end)
                earlier = LatestEnd{true, j, events[j].end};
        }
    }
}
