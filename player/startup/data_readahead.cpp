/*
 * Reads the regular files of one directory through a single shared 64 KiB scratch buffer, whose
 * contents are overwritten and never used; only the reading itself matters.
 */
#include "data_readahead.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

constexpr std::size_t kBlockSize = 65536;

void ReadFileToEnd(const std::string& path, char* scratch)
{
    // O_NONBLOCK keeps a FIFO in the directory from blocking the start-up.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info;
    // The type is checked on the open descriptor, so "." and "..", which readdir also returns, are
    // opened but not read.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        while (read(fd, scratch, kBlockSize) > 0) {
        }
    }
    close(fd);
}

}  // namespace

void ReadAheadDataDirectory(const char* directory)
{
    DIR* dir = opendir(directory);
    if (!dir)
        return;
    auto scratch = std::make_unique<char[]>(kBlockSize);
    std::string base(directory);
    if (!base.empty() && base.back() != '/')
        base += '/';
    while (const dirent* entry = readdir(dir))
        ReadFileToEnd(base + entry->d_name, scratch.get());
    closedir(dir);
}
