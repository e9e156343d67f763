#include "beat_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The cache is a few lines; anything much longer is not one.
constexpr size_t kLongestCache = 4096;

// The whole of a small regular file. Anything else in its place (a FIFO, a
// device, a folder) is not read: opened without blocking and refused.
bool ReadSmallFile(const std::string& path, std::string& text)
{
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status {};
    char buffer[kLongestCache + 1];
    ssize_t length = -1;
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode))
        length = read(file, buffer, sizeof buffer);
    close(file);
    if (length < 0 || static_cast<size_t>(length) > kLongestCache)
        return false;
    text.assign(buffer, static_cast<size_t>(length));
    return true;
}

// Whether what a cache says could have been found in the music: finite,
// within the music's length, and that length within the 32 bits of demo
// time that beats are made of.
bool Believable(const FoundBeats& found)
{
    const double length = found.durationMs;
    if (!std::isfinite(found.grid.firstBeat) || !std::isfinite(found.grid.period) ||
        !(length >= 0 && length <= UINT32_MAX))
        return false;
    if (!found.steady)
        return true;
    return found.grid.firstBeat >= 0 && found.grid.firstBeat <= length &&
           found.grid.period >= 1 && found.grid.period <= length;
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
    std::string text;
    if (!ReadSmallFile(CachePathFor(musicPath), text))
        return false;
    std::istringstream in(text);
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
    if (!Believable(read))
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
