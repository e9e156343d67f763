#include "png_image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// On 800 x 600 frames of demos/kelvane, zlib's level 3 with every row
// filtered by its left neighbour took 6.5 ms of processor time a frame for
// 77 KB, against 20 ms for 59 KB with libpng's defaults (level 6, a filter
// chosen per row): a capture's pictures are written fast, not kept small.
constexpr int kCompressionLevel = 3;

// Where the picture goes, and why it failed: libpng's words, or the
// system's when a write to the file failed.
struct PngOutput {
    std::FILE* file;
    char error[256];
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    auto* output = static_cast<PngOutput*>(png_get_error_ptr(png));
    if (output->error[0] == '\0')
        std::snprintf(output->error, sizeof output->error, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng's own writer says only "Write Error": this one keeps the reason.
void WriteBytes(png_structp png, png_bytep bytes, png_size_t length)
{
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (std::fwrite(bytes, 1, length, output->file) != length) {
        std::snprintf(output->error, sizeof output->error, "cannot write: %s",
                      std::strerror(errno));
        png_error(png, output->error);
    }
}

void FlushBytes(png_structp png)
{
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (std::fflush(output->file) != 0) {
        std::snprintf(output->error, sizeof output->error, "cannot write: %s",
                      std::strerror(errno));
        png_error(png, output->error);
    }
}

// libpng leaves this function with longjmp on an error, so only plain data
// lives in its frame.
bool EncodeRows(PngOutput& output, png_bytepp rows, png_uint_32 width, png_uint_32 height)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, OnPngError, OnPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, WriteBytes, FlushBytes);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kCompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // The frame's blue, green, red, unused bytes become red, green, blue.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void WritePng(const std::string& path, const Frame& frame)
{
    std::vector<png_bytep> rows(frame.height);
    for (int y = 0; y < frame.height; ++y)
        rows[y] = const_cast<png_bytep>(frame.Row(y));
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot open " + path + " for writing: " +
                                 std::strerror(errno));
    PngOutput output{file.get(), ""};
    if (!EncodeRows(output, rows.data(), frame.width, frame.height))
        throw std::runtime_error(path + ": " + (output.error[0] ? output.error : "out of memory"));
    if (std::fclose(file.release()) != 0)
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

RgbPicture ReadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error(path + ": " + image.message);
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error(path + ": " + image.message);
    }
    return picture;
}
