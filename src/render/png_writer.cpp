#include "render/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/file_write.h"
namespace render {

namespace {

// Bands of rows are compressed side by side, each by a thread of its own, and joined into
// one zlib stream, the way parallel gzip does: each band but the last ends on a byte
// boundary with an empty stored block, and the checksums are combined.
constexpr int kMostBands = 4;
constexpr int kLeastRowsPerBand = 64;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Band {
    int top = 0, rows = 0;
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    uLong rawBytes = 0;
    bool ok = false;
};

// The band's rows as PNG scanlines (a filter byte, none, then R, G, B of each pixel),
// deflated at zlib's fastest level without a header.
void compress(const unsigned char* data, int stride, int width, Band& band, bool last) {
    const std::size_t line = 1 + std::size_t(width) * 3;
    std::vector<unsigned char> raw(line * std::size_t(band.rows));
    for (int y = 0; y < band.rows; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(band.top + y) * stride);
        unsigned char* out = &raw[line * std::size_t(y)];
        *out++ = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];  // cairo's RGB24: 0x00RRGGBB in a native word
            *out++ = static_cast<unsigned char>(p >> 16);
            *out++ = static_cast<unsigned char>(p >> 8);
            *out++ = static_cast<unsigned char>(p);
        }
    }
    band.rawBytes = uLong(raw.size());
    band.adler = adler32_z(adler32_z(0, nullptr, 0), raw.data(), raw.size());
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.deflated.resize(deflateBound(&z, uLong(raw.size())) + 16);
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = band.deflated.data();
    z.avail_out = uInt(band.deflated.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    band.deflated.resize(band.deflated.size() - z.avail_out);
    deflateEnd(&z);
}

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A PNG chunk: length, type, data and the CRC of type and data.
void chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size) {
    putBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    putBigEndian(out, std::uint32_t(crc32_z(crc32_z(0, nullptr, 0), &out[start], out.size() - start)));
}

}  // namespace

bool writePng(cairo_surface_t* image, const std::filesystem::path& file, std::string& error) {
    if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24) {
        error = "not an opaque RGB image";
        return false;
    }
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);

    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostBands);
    const int count = std::clamp(height / kLeastRowsPerBand, 1, threads);
    std::vector<Band> bands(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[std::size_t(i)].top = height * i / count;
        bands[std::size_t(i)].rows = height * (i + 1) / count - bands[std::size_t(i)].top;
    }
    std::vector<std::thread> workers;
    for (int i = 1; i < count; ++i)
        workers.emplace_back(compress, data, stride, width, std::ref(bands[std::size_t(i)]), i == count - 1);
    compress(data, stride, width, bands[0], count == 1);
    for (std::thread& t : workers) t.join();

    // One zlib stream: its header, the bands in order, the checksum of all the rows.
    std::vector<unsigned char> stream = {0x78, 0x01};
    uLong adler = adler32_z(0, nullptr, 0);
    for (const Band& band : bands) {
        if (!band.ok) {
            error = "the picture cannot be compressed";
            return false;
        }
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawBytes));
    }
    putBigEndian(stream, std::uint32_t(adler));

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, std::uint32_t(width));
    putBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no filter method, no interlace
    chunk(png, "IHDR", header.data(), header.size());
    chunk(png, "IDAT", stream.data(), stream.size());
    chunk(png, "IEND", nullptr, 0);

    std::unique_ptr<std::FILE, FileClose> out(rt::openOutputFile(file));
    if (!out || std::fwrite(png.data(), 1, png.size(), out.get()) != png.size() || std::fflush(out.get()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace render
