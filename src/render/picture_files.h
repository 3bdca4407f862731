// Picture files that loaders show (the viewer's pages, in SVG or PNG): read and decoded off
// the main thread, once for each file while anything shows it, and shared by every loader
// that shows the same file. A document is decoded from memory with no base file, so that
// nothing it refers to outside itself is ever read.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "render/artwork.h"
#include "runtime/picture.h"

namespace render {

class FilePicture final : public rt::PictureData {
public:
    explicit FilePicture(std::unique_ptr<Artwork> artwork) : artwork_(std::move(artwork)) {}

    double width() const override { return artwork_->width(); }
    double height() const override { return artwork_->height(); }

    // Paints the whole picture over (0, 0)-(width, height) of `cr`'s user space. Safe from
    // any thread; painters take turns.
    bool paint(cairo_t* cr, int width, int height, std::string& error) const;

private:
    std::unique_ptr<Artwork> artwork_;
    mutable std::mutex mutex_;
};

// Reads and decodes `file`, or hands out the picture already decoded from it. Returns null,
// with the reason in `error`, for a file that is missing, too large, damaged or sizeless.
std::shared_ptr<const FilePicture> decodePictureFile(const std::filesystem::path& file, std::string& error);

// The decoder that loaders use: files whose names end in .svg or .png.
rt::PictureDecoder pictureFileDecoder();

// How many files have been decoded, over the program's life.
std::size_t pictureFileDecodes();

}  // namespace render
