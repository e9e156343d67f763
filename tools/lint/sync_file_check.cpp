/*
 * Checks that the sync file can give the track parameters their values. Without named tracks there
 * is nothing to check, and a missing file name is only a note. An unreadable file ends the check
 * with one problem; otherwise each absent track gets its own.
 */
#include "lint_checks.h"

#include <string>
#include <vector>

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

// The saved file is read as the player reads it, into a copy of the tracks
// the description names.
void CheckSyncFile(const LintSubject& subject, LintReport& report)
{
    const SyncTracks& named = *subject.demo.syncTracks;
    if (named.Count() == 0)
        return;
    const std::string& name = subject.demo.settings.syncFile;
    const uint64_t line = subject.places.SettingsLine();
    if (name.empty()) {
        report.Note(line, "the track parameters have no SyncFile, so they read 0 unless a sync "
                          "editor gives them keys");
        return;
    }
    // Reading needs tracks it may change; afterwards only error and absent are used.
    SyncTracks tracks = named;
    std::string error;
    std::vector<int32_t> absent;
    if (!ReadSyncFile(BesideDescription(subject.directory, name), tracks, error, absent)) {
        report.Problem(line, "the sync file " + name +
                                 " cannot be read, so every track reads 0: " + error);
        return;
    }
    for (const int32_t track : absent)
        report.Problem(line, "the sync file " + name + " has no track " +
                                 Quoted(named.Name(track)) + ", so it reads 0");
}
