// Picture files that loaders show (the viewer's pages, drawings or PNG): read and decoded off
// the main thread, once for each file while anything shows it, and shared by every loader
// that shows the same file. A decoded drawing takes about the memory of its file unpacked,
// and any number of threads may paint it at once.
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
    explicit FilePicture(std::unique_ptr<Artwork> decoded, Artwork::Kind kind);

    double width() const override { return decoded_->width(); }
    double height() const override { return decoded_->height(); }

    // Paints the whole picture over (0, 0)-(width, height) of `cr`'s user space. Safe from
    // any thread: drawings are painted side by side, an image by one thread at a time.
    bool paint(cairo_t* cr, int width, int height, std::string& error) const;
    // The same as a painting that may stop part way (Artwork::beginPainting), by the thread
    // that began it alone.
    std::unique_ptr<Painting> beginPainting(cairo_t* cr, int width, int height) const;

private:
    std::unique_ptr<Artwork> decoded_;
    Artwork::Kind kind_;
    mutable std::mutex imageMutex_;
};

// Decodes the bytes of a picture file as `kind`, with the checks that a page passes: null,
// with the reason in `error`, for bytes that are damaged or declare a size larger than any
// page.
std::shared_ptr<const FilePicture> decodePicture(const std::string& bytes, Artwork::Kind kind, std::string& error);

// Reads and decodes `file`, or hands out the picture already decoded from it. Returns null,
// with the reason in `error`, for a file that is missing, too large or damaged.
std::shared_ptr<const FilePicture> decodePictureFile(const std::filesystem::path& file, std::string& error);

// The picture decoded from `file` that something shows already, or null; nothing is read.
std::shared_ptr<const FilePicture> heldPictureFile(const std::filesystem::path& file);

// The decoder that loaders use: files whose names end in .drawing or .png.
rt::PictureDecoder pictureFileDecoder();

// How many files have been read and decoded, over the program's life.
std::size_t pictureFileDecodes();

}  // namespace render
