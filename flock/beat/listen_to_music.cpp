/*
 * Tracks the beats of a music file, then fits a grid to them, with FFmpeg's log silenced for the
 * whole call.
 */
#include "listen_to_music.h"

#include "beat_fit.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

// FFmpeg's log level is the process's: it is put back as it was.
class QuietFfmpeg {
public:
    QuietFfmpeg() : level_(av_log_get_level()) { av_log_set_level(AV_LOG_QUIET); }
    ~QuietFfmpeg() { av_log_set_level(level_); }
    QuietFfmpeg(const QuietFfmpeg&) = delete;
    QuietFfmpeg& operator=(const QuietFfmpeg&) = delete;

private:
    int level_;
};

}  // namespace

bool ListenToMusic(const std::string& path, HeardBeats& heard, FoundBeats& found,
                   std::string& reason)
{
    // Leaves scope on both returns, so a failed read restores the level too.
    QuietFfmpeg quiet;
    if (!HearBeats(path, heard, reason))
        return false;
    // Finding no steady grid still returns true; callers must look at steady.
    found.steady = FitBeatGrid(heard, found.grid);
    found.durationMs = heard.durationMs;
    return true;
}
