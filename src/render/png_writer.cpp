#include "render/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace render {

namespace {

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports its errors by a long jump back into the function that called it.
void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Everything that touches libpng, kept free of objects with destructors, since the long
// jump of an error skips them.
bool encode(std::FILE* out, cairo_surface_t* image, std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info) error = "out of memory";
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, out);
    // No row filter instead of a search among five, and the fastest deflate. The lesson's
    // frames are wide flat areas, which deflate matches well unfiltered: measured on the
    // home frame, a third of the instructions that the "up" filter takes, and a smaller
    // file than either that or cairo's writer gives.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // cairo keeps a pixel as one native-endian 32-bit word with padding in its top byte:
    // libpng takes the words as they are, told the byte order and which byte to drop.
    constexpr bool little = std::endian::native == std::endian::little;
    if constexpr (little) png_set_bgr(png);
    png_set_filler(png, 0, little ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    for (int y = 0; y < height; ++y) png_write_row(png, data + std::ptrdiff_t(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(cairo_surface_t* image, const std::filesystem::path& file, std::string& error) {
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24) {
        error = "not an opaque RGB image";
        return false;
    }
    cairo_surface_flush(image);
    std::unique_ptr<std::FILE, FileClose> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    if (!encode(out.get(), image, error)) return false;
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace render
