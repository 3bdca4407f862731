// The SVG module: librsvg behind the decoder of svg_document.h.
#include <librsvg/rsvg.h>

#include <cctype>
#include <cstring>

#include "render/svg_document.h"

namespace render {

namespace {

// GLib's messages may end in a line break; a trace line must not.
std::string messageOf(GError* failure, const char* otherwise) {
    if (!failure) return otherwise;
    std::string message = failure->message;
    g_error_free(failure);
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back()))) message.pop_back();
    return message;
}

class SvgArtwork final : public Artwork {
public:
    explicit SvgArtwork(RsvgHandle* handle) : handle_(handle) {
        if (rsvg_handle_get_intrinsic_size_in_pixels(handle_, &width_, &height_)) return;
        gboolean hasWidth, hasHeight, hasViewBox;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle_, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox) {
            width_ = viewBox.width;
            height_ = viewBox.height;
        }
    }
    ~SvgArtwork() override { g_object_unref(handle_); }
    SvgArtwork(const SvgArtwork&) = delete;
    SvgArtwork& operator=(const SvgArtwork&) = delete;

    // The document's viewBox is fitted into the box as its preserveAspectRatio says.
    bool paint(cairo_t* cr, int width, int height, std::string& error) const override {
        const RsvgRectangle viewport{0, 0, double(width), double(height)};
        GError* failure = nullptr;
        if (rsvg_handle_render_document(handle_, cr, &viewport, &failure)) return true;
        error = messageOf(failure, "the document cannot be drawn");
        return false;
    }

    double width() const override { return width_; }
    double height() const override { return height_; }

private:
    RsvgHandle* handle_;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace

// A document with a base file finds what it refers to beside that file; one without a base
// can refer to nothing outside itself.
std::unique_ptr<Artwork> decodeSvgWithLibrsvg(const std::filesystem::path* file, const std::string& bytes,
                                              std::string& error) {
    GInputStream* stream = g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
    GFile* base = file ? g_file_new_for_path(file->c_str()) : nullptr;
    GError* failure = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &failure);
    if (base) g_object_unref(base);
    g_object_unref(stream);
    if (handle) return std::make_unique<SvgArtwork>(handle);
    error = "damaged (" + messageOf(failure, "not an SVG document") + ")";
    return nullptr;
}

}  // namespace render

// The module's entry point: the decoded document, or null with the reason in `reason`.
extern "C" render::Artwork* svg_artwork_decode(const char* base, const char* bytes, std::size_t size, char* reason,
                                               std::size_t reasonSize) {
    const std::filesystem::path file = base ? base : "";
    std::string error;
    auto artwork = render::decodeSvgWithLibrsvg(base ? &file : nullptr, std::string(bytes, size), error);
    if (!artwork && reasonSize > 0) {
        std::strncpy(reason, error.c_str(), reasonSize - 1);
        reason[reasonSize - 1] = '\0';
    }
    return artwork.release();
}
