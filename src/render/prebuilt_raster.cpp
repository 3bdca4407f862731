#include "render/prebuilt_raster.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <vector>

#include "runtime/file_read.h"

namespace render {

namespace {

constexpr char kMagic[8] = {'A', 'R', 'T', 'R', 'A', 'S', 'T', '2'};
// Signature, width, height, digest and band count, at offsets 0, 8, 12, 16 and 24; the table of
// band lengths starts right after, at 28.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 4;
// No artwork is rasterised larger than this on a side.
constexpr std::uint32_t kMostSide = 4096;
// The reader's limit, looser than the writer's, so files with more bands than are written here
// still load.
constexpr std::uint32_t kMostBands = 64;
// A raster is written in bands of about this many pixels, at most this many of them.
constexpr long kBandPixels = 128 * 1024;
constexpr long kMostWrittenBands = 8;

std::uint64_t readLittle(const char* at, int bytes) {
    std::uint64_t v = 0;
    // Starts from the last byte, the most significant: 00 01 00 00 gives 256. The cast keeps bytes
    // of 0x80 and up from sign-extending over the higher bits.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(at[i]);
    return v;
}

void writeLittle(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
}

// cairo keeps a pixel as a native 32-bit word; the file keeps it little-endian.
void swapWordsOnBigEndian(unsigned char* row, int width) {
    // Swapping undoes itself, so the same call serves reading and writing.
    if constexpr (std::endian::native == std::endian::big) {
        auto* words = reinterpret_cast<std::uint32_t*>(row);
        for (int x = 0; x < width; ++x) words[x] = __builtin_bswap32(words[x]);
    }
}

}  // namespace

std::uint64_t artworkDigest(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Going through unsigned char makes the result the same whether plain char is signed or not.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::filesystem::path prebuiltRasterFile(const std::filesystem::path& assetsFolder, const std::string& source,
                                         const PrebuiltScale& at) {
    return assetsFolder / at.folder / (source + ".raster");
}

// Gives nothing for a file that is unreadable or malformed. The digest is handed on uncompared,
// and damage inside a band shows only when it is inflated.
std::optional<PrebuiltRaster> readPrebuiltRaster(const std::filesystem::path& file) {
    std::string error;
    auto bytes = rt::readFile(file, error);
    if (!bytes || bytes->size() < kHeaderBytes || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const auto width = std::uint32_t(readLittle(bytes->data() + 8, 4));
    const auto height = std::uint32_t(readLittle(bytes->data() + 12, 4));
    const auto count = std::uint32_t(readLittle(bytes->data() + 24, 4));
    if (width == 0 || height == 0 || width > kMostSide || height > kMostSide) return std::nullopt;
    if (count == 0 || count > kMostBands || count > height) return std::nullopt;
    const std::uint32_t bandRows = (height + count - 1) / count;
    // Rows per band are rounded up, so some counts cannot occur: height 10 with 6 bands gives 2
    // rows each, which fills only 5 bands, and is refused. With 4 bands it gives 3 rows each, the
    // last band holding 1.
    if ((height + bandRows - 1) / bandRows != count) return std::nullopt;
    std::size_t at = kHeaderBytes + 4 * std::size_t(count);
    if (bytes->size() < at) return std::nullopt;
    PrebuiltRaster raster{int(width), int(height), readLittle(bytes->data() + 16, 8), int(bandRows), {}};
    for (std::uint32_t b = 0; b < count; ++b) {
        const auto length = std::size_t(readLittle(bytes->data() + kHeaderBytes + 4 * b, 4));
        // `at` never passes the file's size, so this subtraction cannot wrap, whereas adding a
        // huge length to `at` might.
        if (length > bytes->size() - at) return std::nullopt;
        raster.bands.push_back(bytes->substr(at, length));
        at += length;
    }
    if (at != bytes->size()) return std::nullopt;
    return raster;
}

// Leaves flushing the surface and marking it dirty to the caller. On failure, rows already
// inflated stay in the target.
bool inflatePrebuiltBand(const PrebuiltRaster& raster, std::size_t band, cairo_surface_t* target) {
    if (cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_width(target) != raster.width ||
        cairo_image_surface_get_height(target) != raster.height || band >= raster.bands.size())
        return false;
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    const uInt rowBytes = uInt(raster.width) * 4;
    const std::string& packed = raster.bands[band];
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    bool ok = true;
    const int top = int(band) * raster.bandRows, bottom = std::min(raster.height, top + raster.bandRows);
    // Row by row, because the surface's stride may be wider than the pixels of a row.
    for (int y = top; y < bottom && ok; ++y) {
        unsigned char* row = data + std::ptrdiff_t(y) * stride;
        z.next_out = row;
        z.avail_out = rowBytes;
        while (z.avail_out > 0) {
            const int result = inflate(&z, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                // The stream may end here only with the band's last row full; an earlier end means
                // too few pixels.
                ok = z.avail_out == 0 && y == bottom - 1;
                break;
            }
            // Input that runs out early ends up here as Z_BUF_ERROR, so a cut-off stream cannot
            // loop forever.
            if (result != Z_OK) {
                ok = false;
                break;
            }
        }
        swapWordsOnBigEndian(row, raster.width);
    }
    // Exactly the band's pixels and then the end of its stream.
    if (ok) {
        // One byte of room reveals surplus pixels: if the stream holds more, this byte gets used
        // and the band is refused. If the end was already met in the loop, inflate just reports it
        // again.
        unsigned char spare;
        z.next_out = &spare;
        z.avail_out = 1;
        ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_out == 1;
    }
    inflateEnd(&z);
    return ok;
}

bool inflatePrebuiltRaster(const PrebuiltRaster& raster, cairo_surface_t* target) {
    cairo_surface_flush(target);
    bool ok = !raster.bands.empty();
    for (std::size_t b = 0; b < raster.bands.size() && ok; ++b) ok = inflatePrebuiltBand(raster, b, target);
    // Done after a failure too, since some rows may have changed.
    cairo_surface_mark_dirty(target);
    return ok;
}

bool writePrebuiltRaster(cairo_surface_t* image, std::uint64_t digest, const std::filesystem::path& file,
                         std::string& error) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const long wanted = std::clamp(long(width) * height / kBandPixels, 1L, std::min<long>(kMostWrittenBands, height));
    // Rounding up can leave fewer bands than wanted: 9 rows for 8 bands gives 2 rows each, so 5
    // bands. The reader gets the same 2 back from 9 and 5.
    const int bandRows = int((height + wanted - 1) / wanted);
    const int count = (height + bandRows - 1) / bandRows;
    std::string out(kMagic, sizeof kMagic);
    writeLittle(out, std::uint32_t(width), 4);
    writeLittle(out, std::uint32_t(height), 4);
    writeLittle(out, digest, 8);
    writeLittle(out, std::uint32_t(count), 4);
    // Held apart until every length is known, because the table comes before the streams.
    std::string streams;
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        std::vector<unsigned char> pixels(std::size_t(width) * 4 * std::size_t(rows));
        for (int y = 0; y < rows; ++y) {
            unsigned char* row = pixels.data() + std::size_t(y) * std::size_t(width) * 4;
            std::memcpy(row, data + std::ptrdiff_t(top + y) * stride, std::size_t(width) * 4);
            swapWordsOnBigEndian(row, width);
        }
        // Goes in as the room available and comes out as the size used; only that many bytes are
        // kept.
        uLongf packedSize = compressBound(uLong(pixels.size()));
        std::string packed(packedSize, '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, pixels.data(), uLong(pixels.size()),
                      Z_BEST_COMPRESSION) != Z_OK) {
            error = "the pixels do not compress";
            return false;
        }
        writeLittle(out, std::uint32_t(packedSize), 4);
        streams.append(packed.data(), packedSize);
    }
    out += streams;
    std::ofstream stream(file, std::ios::binary);
    stream << out;
    if (!stream) error = "cannot write " + file.string();
    return bool(stream);
}

}  // namespace render
