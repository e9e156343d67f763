#include "lint_checks.h"

namespace {

// The frame at exactly the running time is still played, and an event is
// active up to its end inclusive: an end beyond the running time is cut.
void CheckRunningTime(const LintSubject& subject, LintReport& report)
{
    const Demo& demo = subject.demo;
    bool any = false;
    std::size_t lastTrack = 0;
    std::size_t lastEvent = 0;
    uint32_t lastEnd = 0;
    for (std::size_t k = 0; k < demo.tracks.size(); ++k) {
        for (std::size_t j = 0; j < demo.tracks[k].events.size(); ++j) {
            const uint32_t end = demo.tracks[k].events[j].end;
            if (!any || end > lastEnd) {
                any = true;
                lastTrack = k;
                lastEvent = j;
                lastEnd = end;
            }
        }
    }
    if (!any || lastEnd <= demo.settings.runningTime)
        return;
    const uint64_t eventLine = subject.places.EventLine(lastTrack, lastEvent);
    report.Problem(subject.places.SettingsLine(),
                   "the running time, " + std::to_string(demo.settings.runningTime) +
                       " ms, ends before the last event: " + EventName(lastTrack, lastEvent) +
                       (eventLine > 0 ? " (line " + std::to_string(eventLine) + ")" : "") +
                       " ends at " + std::to_string(lastEnd) + " ms");
}

// The player divides by the aspect ratio's parts to fit the picture to the
// screen.
void CheckAspectRatio(const LintSubject& subject, LintReport& report)
{
    const DemoSettings& settings = subject.demo.settings;
    if (settings.aspectRatioX > 0 && settings.aspectRatioY > 0)
        return;
    report.Problem(subject.places.SettingsLine(),
                   "the aspect ratio " + std::to_string(settings.aspectRatioX) + ":" +
                       std::to_string(settings.aspectRatioY) +
                       " has a part that is not above 0, so the picture cannot be fitted to "
                       "the screen");
}

}  // namespace

void CheckSettings(const LintSubject& subject, LintReport& report)
{
    CheckRunningTime(subject, report);
    CheckAspectRatio(subject, report);
}
