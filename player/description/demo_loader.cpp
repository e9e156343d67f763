#include "demo_loader.h"

#include "demo_load_failure.h"
#include "demo_memory_loader.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole content of the file at path, or false when it cannot be opened
// or read (missing, a directory, no permission).
bool ReadWholeFile(const char* path, std::vector<char>& content)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return false;
    constexpr std::size_t kBlockSize = 64 * 1024;
    // Room for the whole file at once, so that the buffer is not regrown.
    struct stat status {};
    if (fstat(fileno(file.get()), &status) == 0 && status.st_size > 0)
        content.reserve(static_cast<std::size_t>(status.st_size) + kBlockSize);
    std::size_t size = 0;
    for (;;) {
        content.resize(size + kBlockSize);
        const std::size_t read = std::fread(content.data() + size, 1, kBlockSize, file.get());
        size += read;
        if (read < kBlockSize)
            break;
    }
    content.resize(size);
    return !std::ferror(file.get());
}

}  // namespace

void LoadDemo(const char* path, Demo& demo, TextTable& textTable)
{
    // The file is read here rather than by the parser, which would take a
    // path for a URL and could reach the network.
    std::vector<char> content;
    if (!path || !ReadWholeFile(path, content))
        ThrowDemoNotFound(path ? path : "");
    LoadDemoFromMemory(content.data(), content.size(), path, demo, textTable);
}
