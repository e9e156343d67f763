// Feeds arbitrary bytes to the font loader as a font file: every input must
// end in a rendered atlas image or a BasicException, without a crash, a
// leak, an out-of-bounds write or undefined behaviour. The first byte picks
// the pixel size (sizes the loader refuses among them); the rest is the
// file.

#include "basic_exception.h"
#include "freetype_library.h"
#include "glyph_raster.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kSizes[16] = {1, 2, 4, 7, 8, 12, 13, 16, 17, 24, 31, 32, 0, -5, 257, 64};

FT_Library library = nullptr;
std::string fontPath;

bool WriteFontFile(const uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(fontPath.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Held for the whole run, as a long-lived atlas would hold it.
    library = AcquireFreeTypeLibrary();
    const char* directory = std::getenv("TMPDIR");
    fontPath = std::string(directory != nullptr ? directory : "/tmp") + "/morvex-font-fuzz-" +
               std::to_string(getpid()) + ".bin";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1 || !WriteFontFile(data + 1, size - 1)) {
        return 0;
    }
    const int32_t pixelSize = kSizes[data[0] & 15];
    GlyphMetrics metrics;
    AtlasImage image;
    try {
        RasteriseFontAtlas(library, fontPath.c_str(), pixelSize, metrics, image);
        if (image.side != AtlasSide(pixelSize)) {
            std::abort();
        }
    } catch (const BasicException&) {
    }
    return 0;
}
