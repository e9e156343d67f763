#include "beat_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Changes whenever what is kept, or how beats are found, changes.
constexpr char kFormat[] = "flock-beats 2";

std::string Describe(const FileStamp& stamp, const FoundBeats& found)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%s\nsize %" PRIu64 "\nmodified %" PRId64 " %" PRId64 "\n%s %.17g %.17g %.17g\n",
                  kFormat, stamp.size, stamp.seconds, stamp.nanoseconds,
                  found.steady ? "steady" : "none", found.grid.firstBeat, found.grid.period,
                  found.durationMs);
    return text;
}

}  // namespace

bool StampOf(const std::string& path, FileStamp& stamp, std::string& reason)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = "it is not a file";
        return false;
    }
    stamp.size = static_cast<uint64_t>(status.st_size);
    stamp.seconds = status.st_mtim.tv_sec;
    stamp.nanoseconds = status.st_mtim.tv_nsec;
    return true;
}

std::string CachePathFor(const std::string& musicPath)
{
    return musicPath + ".beats";
}

bool ReadBeatCache(const std::string& musicPath, const FileStamp& stamp, FoundBeats& found)
{
    std::ifstream in(CachePathFor(musicPath));
    std::string format, sizeKey, modifiedKey, kind;
    std::getline(in, format);
    FileStamp kept;
    FoundBeats read;
    in >> sizeKey >> kept.size >> modifiedKey >> kept.seconds >> kept.nanoseconds >> kind >>
        read.grid.firstBeat >> read.grid.period >> read.durationMs;
    if (!in || format != kFormat || sizeKey != "size" || modifiedKey != "modified" ||
        kept.size != stamp.size || kept.seconds != stamp.seconds ||
        kept.nanoseconds != stamp.nanoseconds || (kind != "steady" && kind != "none"))
        return false;
    read.steady = kind == "steady";
    if (read.steady && !(read.grid.period >= 1 && read.grid.firstBeat >= 0))
        return false;
    found = read;
    return true;
}

bool WriteBeatCache(const std::string& musicPath, const FileStamp& stamp,
                    const FoundBeats& found, std::string& reason)
{
    const std::string cachePath = CachePathFor(musicPath);
    // Written aside and moved in place, so that a reader never sees half of it.
    std::string scratch = cachePath + ".XXXXXX";
    const int file = mkstemp(&scratch[0]);
    if (file < 0) {
        reason = std::strerror(errno);
        return false;
    }
    fchmod(file, 0644);
    const std::string text = Describe(stamp, found);
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int writeError = errno;
    close(file);
    if (!written || std::rename(scratch.c_str(), cachePath.c_str()) != 0) {
        reason = std::strerror(written ? errno : writeError);
        std::remove(scratch.c_str());
        return false;
    }
    return true;
}
