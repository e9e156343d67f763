#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// Notices when files are saved, through inotify on their folders: editors
// and builds often write a new file and rename it over the old one, which a
// watch on the file itself would lose.
class FileWatch {
public:
    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // Watches these files from now on, in place of those watched before. A
    // symbolic link is watched together with the file it leads to.
    void WatchFiles(const std::vector<std::string>& files);

    // True once a watched file was written, renamed, created or removed and
    // then nothing more happened to the watched files for a short while, so
    // that a save in several steps is seen once, whole. Never blocks.
    bool Changed();

private:
    void AddFile(const std::string& path);
    bool ReadEvents();

    int fd_ = -1;
    std::map<int, std::set<std::string>> namesByWatch_;
    bool pending_ = false;
    uint32_t lastChange_ = 0;
};
