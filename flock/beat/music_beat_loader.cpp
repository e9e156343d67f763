/*
 * Walks the text table and makes a beat for each music file named there. A file's stamp is taken
 * first, then the cache is tried with it, and only if that fails is the music decoded and the
 * result cached. A file that gives no beat costs a line in the log, and the walk goes on.
 */
#include "music_beat_loader.h"

#include "beat_cache.h"
#include "beat_pattern.h"
#include "flock_library.h"
#include "listen_to_music.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

void CannotRead(FlockLibrary& library, const std::string& path, const char* text,
                const std::string& reason)
{
    library.Log("Flock: couldn't read the music %s for the beat %s: %s\n", path.c_str(), text,
                reason.c_str());
}

// Listens to the file, fits a grid and keeps what was found beside it.
bool Listen(FlockLibrary& library, const std::string& path, const char* text,
            const FileStamp& stamp, FoundBeats& found)
{
    HeardBeats heard;
    std::string reason;
    if (!ListenToMusic(path, heard, found, reason)) {
        CannotRead(library, path, text, reason);
        return false;
    }
    // A failed write is only logged: the beats just found still serve this run.
    if (!WriteBeatCache(path, stamp, found, reason)) {
        library.Log("Flock: couldn't keep the beats of %s in %s (%s); they are found again at "
                    "the next start\n",
                    path.c_str(), CachePathFor(path).c_str(), reason.c_str());
    }
    return true;
}

bool FindBeats(FlockLibrary& library, const std::string& path, const char* text,
               FoundBeats& found)
{
    FileStamp stamp;
    std::string reason;
    // Taken before the music is decoded, so a file that changes meanwhile is cached under its
    // earlier stamp.
    if (!StampOf(path, stamp, reason)) {
        CannotRead(library, path, text, reason);
        return false;
    }
    return ReadBeatCache(path, stamp, found) || Listen(library, path, text, stamp, found);
}

// A pulse on every beat of the grid, from its first beat to the end of the
// music.
BeatPattern MusicPattern(const FoundBeats& found)
{
    BeatPattern pattern;
    pattern.firstBeat = found.grid.firstBeat;
    pattern.period = found.grid.period;
    // Counted from the rounded first beat: 10000.7 ms of music with a first beat at 250.4 gives
    // 10000 - 250 = 9750. The clamp turns a first beat after the end into length 0, as a negative
    // value must not be cast to unsigned.
    const double end = std::floor(found.durationMs) - std::round(found.grid.firstBeat);
    pattern.length = static_cast<uint32_t>(std::clamp(end, 0.0, static_cast<double>(UINT32_MAX)));
    return pattern;
}

void LoadMusicBeat(FlockLibrary& library, const char* text)
{
    // A text that occurs twice is loaded once. One that gave no beat is tried again.
    if (library.Beats().Find(text) != nullptr)
        return;
    // The caller has checked the prefix, so this step stays inside the text.
    const std::string path = text + std::strlen(kMusicBeatPrefix);
    FoundBeats found;
    if (!FindBeats(library, path, text, found))
        return;
    if (!found.steady) {
        library.Log("Flock: found no steady beat in %s, so there is no beat %s\n", path.c_str(),
                    text);
        return;
    }
    NamedBeat& beat = library.Beats().FindOrAdd(text);
    beat.fromMusic = true;
    WriteBeatTable(MusicPattern(found), beat.resource);
}

}  // namespace

void LoadMusicBeats(FlockLibrary& library)
{
    // The first index without a text ends the walk, so texts after a gap are not seen.
    for (int32_t index = 0; index < INT32_MAX; ++index) {
        const char* text = library.Text(index);
        if (text == nullptr)
            return;
        if (std::strncmp(text, kMusicBeatPrefix, std::strlen(kMusicBeatPrefix)) == 0)
            LoadMusicBeat(library, text);
    }
}
