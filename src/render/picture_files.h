// Picture files that loaders show (the viewer's pages, in SVG or PNG): read and decoded off
// the main thread, once for each file while anything shows it, and shared by every loader
// that shows the same file. A document is decoded from memory with no base file, so that
// nothing it refers to outside itself is ever read.
//
// A decoded page document takes several times the memory of its file, and a picture is
// painted only when it is shown at a new size. So a picture keeps its file's bytes, and its
// decoded form only while it is the one painted last; one painted again after that is
// decoded again from its bytes.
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

class FilePicture final : public rt::PictureData, public std::enable_shared_from_this<FilePicture> {
public:
    // `decoded` is `bytes` decoded as `kind`, and gives the picture its size.
    FilePicture(std::string bytes, Artwork::Kind kind, std::unique_ptr<Artwork> decoded);

    double width() const override { return width_; }
    double height() const override { return height_; }

    // Paints the whole picture over (0, 0)-(width, height) of `cr`'s user space. Safe from
    // any thread; painters take turns. A paint for a thumbnail or ahead of a turn
    // (`keepDecoded` false) leaves the pictures kept decoded as they are: one not held
    // decoded is decoded for that paint alone.
    bool paint(cairo_t* cr, int width, int height, std::string& error, bool keepDecoded = true) const;

    // Whether the decoded form is held now.
    bool holdsDecoded() const;
    // Lets the decoded form go; the next paint decodes the bytes again.
    void releaseDecoded() const;

private:
    std::string bytes_;
    Artwork::Kind kind_;
    double width_;
    double height_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<Artwork> decoded_;
};

// Decodes the bytes of a picture file as `kind`, with the checks that a page passes: null,
// with the reason in `error`, for bytes that are damaged, give no size or declare a size
// larger than any page.
std::shared_ptr<const FilePicture> decodePicture(std::string bytes, Artwork::Kind kind, std::string& error);

// Reads and decodes `file`, or hands out the picture already decoded from it. Returns null,
// with the reason in `error`, for a file that is missing, too large, damaged or sizeless.
std::shared_ptr<const FilePicture> decodePictureFile(const std::filesystem::path& file, std::string& error);

// The picture decoded from `file` that something shows already, or null; nothing is read.
std::shared_ptr<const FilePicture> heldPictureFile(const std::filesystem::path& file);

// The decoder that loaders use: files whose names end in .svg or .png.
rt::PictureDecoder pictureFileDecoder();

// How many files have been read and decoded, over the program's life.
std::size_t pictureFileDecodes();

// How many pictures keep their decoded form at the most: the page shown, so that its zoom
// steps are painted without decoding it again.
inline constexpr std::size_t kDecodedPicturesKept = 1;

}  // namespace render
