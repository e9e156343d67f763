#pragma once

#include "demo.h"
#include "description_places.h"
#include "library_catalogues.h"
#include "lint_report.h"
#include "text_table.h"

#include <cstddef>
#include <string>

// A loaded description, as the checks see it: the Demo and texts that the
// player's loader made of it, where its parts are in the file, and the
// folder in which the files it names are looked for (the player's working
// directory when it plays the demo), and the catalogues of its libraries.
struct LintSubject {
    const Demo& demo;
    const TextTable& texts;
    const DescriptionPlaces& places;
    std::string directory;
    const LibraryCatalogues& catalogues;
};

// "event J of track K", both counted from 0 as the player's log counts them.
std::string EventName(std::size_t track, std::size_t event);

// How many texts the description has, and their indices.
std::string DescribeTextTable(const TextTable& texts);

// Events whose library or function no Library element declares; events with
// more than 40 parameters or another number than their function declares.
void CheckEventDeclarations(const LintSubject& subject, LintReport& report);

// Events that never play, or play late, because of an earlier event of
// their track.
void CheckTrackOrder(const LintSubject& subject, LintReport& report);

// Combinations with an op other than 0 and 1, sines with period 0, beat
// curves whose name is not in the text table, track parameters of scale 0.
void CheckParamCurves(const LintSubject& subject, LintReport& report);

// Words that a library's catalogue gives as names and whose text index is
// outside the text table.
void CheckNameWords(const LintSubject& subject, LintReport& report);

// Function declarations with another number of Param elements than the
// library's catalogue gives the effect words.
void CheckDeclaredWordCounts(const LintSubject& subject, LintReport& report);

// A group, swarm, beat or texture read on a track that runs before the
// track of the event that makes it, while both events play.
void CheckResourceOrder(const LintSubject& subject, LintReport& report);

// A group read by an event at a time in the demo when no event that makes
// it plays: before its maker starts, after it ends, or between two makers.
void CheckGroupGaps(const LintSubject& subject, LintReport& report);

// A running time that ends before the last event, an aspect ratio with a
// part that is not above 0.
void CheckSettings(const LintSubject& subject, LintReport& report);

// The music file: missing, not loadable by SDL_mixer, or of a kind that the
// player cannot start at an offset. Opens a silent audio device to load it
// as the player does.
void CheckMusic(const LintSubject& subject, LintReport& report);

// The sync editor's saved file of the track parameters: missing, unreadable,
// or without a track that a parameter follows.
void CheckSyncFile(const LintSubject& subject, LintReport& report);

// Every library opened with dlopen, never initialised: one that cannot be
// opened, misses an entry point, or does not export a declared function.
void CheckLibraryExports(const LintSubject& subject, LintReport& report);

// Where the player finds a file that the description names, seen from
// directory: an absolute path as it is, anything else inside directory.
std::string BesideDescription(const std::string& directory, const std::string& name);
