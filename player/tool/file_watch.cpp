/*
 * Turns raw inotify events on folders into a single answer about a set of files. WatchFiles fills
 * a map from watch descriptor to the file names that matter in that folder, ReadEvents empties the
 * event queue against this map, and Changed holds a match back until the files have gone quiet.
 * Changed has to be polled, since the queue is read nowhere else.
 */
#include "file_watch.h"

#include "log.h"

#include <SDL.h>
#include <climits>
#include <cstdlib>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A save is taken as whole once its files have been quiet this long.
constexpr uint32_t kQuietMilliseconds = 40;

constexpr uint32_t kEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RealPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

FileWatch::FileWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (fd_ < 0)
        LogFormatted("Saved files are not noticed: inotify: %s\n", std::strerror(errno));
}

FileWatch::~FileWatch()
{
    if (fd_ >= 0)
        close(fd_);
}

void FileWatch::WatchFiles(const std::vector<std::string>& files)
{
    if (fd_ < 0)
        return;
    for (const auto& entry : namesByWatch_)
        inotify_rm_watch(fd_, entry.first);
    // Events still queued under the removed descriptors now match no name. A change already noted
    // in pending_ stays and is still reported.
    namesByWatch_.clear();
    for (const std::string& file : files) {
        AddFile(file);
        const std::string target = RealPath(file);
        if (!target.empty())
            AddFile(target);
    }
}

void FileWatch::AddFile(const std::string& path)
{
    const std::string folder = FolderOf(path);
    const int watch = inotify_add_watch(fd_, folder.c_str(), kEvents);
    if (watch < 0) {
        LogFormatted("Saves of %s are not noticed: %s\n", path.c_str(), std::strerror(errno));
        return;
    }
    // inotify gives the same descriptor for a folder it already watches, so files in one folder
    // gather in one set, and a plain file added again under its real path changes nothing.
    namesByWatch_[watch].insert(NameOf(path));
}

bool FileWatch::ReadEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    bool watchedChanged = false;
    for (;;) {
        // The descriptor does not block: an empty queue makes read return -1, which ends the loop.
        const ssize_t length = read(fd_, buffer, sizeof buffer);
        if (length <= 0)
            return watchedChanged;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const auto watched = namesByWatch_.find(event->wd);
            // An event about the folder itself carries no name, and its len is 0.
            if (event->len > 0 && watched != namesByWatch_.end() &&
                watched->second.count(event->name) > 0)
                watchedChanged = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

bool FileWatch::Changed()
{
    if (fd_ < 0)
        return false;
    if (ReadEvents()) {
        pending_ = true;
        lastChange_ = SDL_GetTicks();
    }
    // Changes at 1000 and 1030 ms give true from 1070 ms on, once. The unsigned difference stays
    // right when the tick counter wraps.
    if (!pending_ || SDL_GetTicks() - lastChange_ < kQuietMilliseconds)
        return false;
    pending_ = false;
    return true;
}
