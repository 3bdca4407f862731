#include "render/artwork.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <utility>

#include "render/cairo_handles.h"
#include "render/drawing_artwork.h"
#include "runtime/file_read.h"

namespace render {

namespace {

// Painting that cannot stop part way: all of it at the first call.
class WholePainting final : public Painting {
public:
    explicit WholePainting(std::function<bool(std::string& error)> paint) : paint_(std::move(paint)) {}

    bool paintUntil(Deadline) override {
        if (paint_) ok_ = std::exchange(paint_, {})(error_);
        return true;
    }
    bool painted(std::string& error) const override {
        if (!ok_) error = error_;
        return ok_;
    }

private:
    std::function<bool(std::string&)> paint_;
    bool ok_ = false;
    std::string error_;
};

class PngArtwork final : public Artwork {
public:
    explicit PngArtwork(SurfaceHandle image) : image_(std::move(image)) {}

    // Stretched to the box; the edge pixels extend outwards so that the box's edges stay
    // opaque where the image is.
    bool paint(cairo_t* cr, int width, int height, std::string&) const override {
        const int imageWidth = cairo_image_surface_get_width(image_.get());
        const int imageHeight = cairo_image_surface_get_height(image_.get());
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        cairo_scale(cr, double(width) / imageWidth, double(height) / imageHeight);
        cairo_set_source_surface(cr, image_.get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_restore(cr);
        return true;
    }

    // An image is stretched whole at once.
    std::unique_ptr<Painting> beginPainting(cairo_t* cr, int width, int height) const override {
        return paintingWhole([this, cr, width, height](std::string& error) { return paint(cr, width, height, error); });
    }

    double width() const override { return cairo_image_surface_get_width(image_.get()); }
    double height() const override { return cairo_image_surface_get_height(image_.get()); }

private:
    SurfaceHandle image_;
};

std::string lowerCaseExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// No image larger than this on a side, or in all, is decoded: more than any page or artwork
// needs (an A4 page at 600 dots an inch is 35 million pixels), and 256 MB as cairo holds it.
constexpr std::uint32_t kMaxPngSide = 16384;
constexpr std::uint64_t kMaxPngPixels = 64u << 20;

struct PngReading {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t readPngBytes(void* closure, unsigned char* into, unsigned int length) {
    auto& reading = *static_cast<PngReading*>(closure);
    if (reading.bytes.size() - reading.at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(reading.bytes.data() + reading.at, length, into);
    reading.at += length;
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// What is wrong with a PNG file's chunks, looked at before the decoder allocates what they
// declare: every chunk must lie inside the bytes, and the image header must declare a size
// that can be drawn. Empty when nothing is.
std::string pngLayoutProblem(const std::string& bytes) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.compare(0, 8, kSignature, 8) != 0) return "damaged (not a PNG image)";
    for (std::size_t at = 8; at < bytes.size();) {
        if (bytes.size() - at < 12) return "damaged (a chunk is cut short)";
        const std::uint32_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) return "damaged (a chunk runs past the end of the file)";
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IHDR") {
            if (length < 8) return "damaged (its image header is cut short)";
            const std::uint32_t width = bigEndian32(bytes, at + 8), height = bigEndian32(bytes, at + 12);
            if (width > kMaxPngSide || height > kMaxPngSide || std::uint64_t(width) * height > kMaxPngPixels)
                return "too large (it declares " + std::to_string(width) + " by " + std::to_string(height) + " pixels)";
        }
        if (type == "IEND") break;
        at += 12 + std::size_t(length);
    }
    return {};
}

std::unique_ptr<Artwork> decodePng(const std::string& bytes, std::string& error) {
    error = pngLayoutProblem(bytes);
    if (!error.empty()) return nullptr;
    PngReading reading{bytes};
    SurfaceHandle image(cairo_image_surface_create_from_png_stream(readPngBytes, &reading));
    if (cairo_surface_status(image.get()) == CAIRO_STATUS_SUCCESS) return std::make_unique<PngArtwork>(std::move(image));
    error = "damaged (not a PNG image that can be decoded)";
    return nullptr;
}

}  // namespace

std::optional<Artwork::Kind> Artwork::kindOf(const std::filesystem::path& file) {
    const std::string extension = lowerCaseExtension(file);
    if (extension == ".drawing") return Kind::Drawing;
    if (extension == ".png") return Kind::Png;
    return std::nullopt;
}

std::unique_ptr<Artwork> Artwork::load(const std::filesystem::path& file, std::string& error) {
    if (!kindOf(file)) {
        error = "not a drawing or PNG file";
        return nullptr;
    }
    const auto bytes = rt::readFile(file, error);
    if (!bytes) return nullptr;
    return decodeFile(file, *bytes, error);
}

std::unique_ptr<Artwork> Artwork::decodeFile(const std::filesystem::path& file, const std::string& bytes,
                                             std::string& error) {
    const auto kind = kindOf(file);
    if (!kind) {
        error = "not a drawing or PNG file";
        return nullptr;
    }
    return decode(bytes, *kind, error);
}

std::unique_ptr<Artwork> Artwork::decode(const std::string& bytes, Kind kind, std::string& error) {
    return kind == Kind::Drawing ? decodeDrawingArtwork(bytes, error) : decodePng(bytes, error);
}

std::unique_ptr<Painting> paintingWhole(std::function<bool(std::string& error)> paint) {
    return std::make_unique<WholePainting>(std::move(paint));
}

}  // namespace render
