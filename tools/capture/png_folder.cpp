#include "frame_sink.h"
#include "png_image.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

class PngFolder : public FrameSink {
public:
    explicit PngFolder(fs::path folder) : folder_(std::move(folder)) {}

    void Write(const Frame& frame) override
    {
        // Written under a temporary name first: a capture that is killed
        // leaves no half-written picture behind, and one that fails removes
        // what it began.
        const fs::path target = folder_ / PngFrameName(frame.number);
        const fs::path partial = folder_ / ("." + PngFrameName(frame.number) + ".part");
        try {
            WritePng(partial.string(), frame);
            PutInPlace(partial, target);
        } catch (...) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            throw;
        }
    }

    void Close() override {}
    // Each picture was put in place as it was written.
    void Keep() override {}

private:
    static void PutInPlace(const fs::path& partial, const fs::path& target)
    {
        std::error_code error;
        fs::rename(partial, target, error);
        if (error)
            throw std::runtime_error("cannot rename " + partial.string() + ": " +
                                     error.message());
    }

    fs::path folder_;
};

}  // namespace

std::string PngFrameName(uint64_t n)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(n));
    return name;
}

std::unique_ptr<FrameSink> MakePngFolder(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot make the folder " + folder + ": " + error.message());
    return std::make_unique<PngFolder>(folder);
}
