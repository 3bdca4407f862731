// Picture files that loaders show (the viewer's pages, drawings or PNG): read and decoded off
// the main thread, once for each file while anything shows it, and shared by every loader
// that shows the same file. A decoded drawing takes about the memory of its file unpacked,
// and any number of threads may paint it at once.
#pragma once

#include <cairo.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "render/artwork.h"
#include "render/drawing_format.h"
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

// The same read in pieces, for a page without threads that reads between its frames: the
// file's name looked up, its bytes read, and a drawing checked and read a part at a time
// (DrawingDecoding); a PNG is decoded in one piece. A picture that something shows already
// is handed out, and one read meanwhile by another reading is taken rather than this one's.
class PictureFileReading {
public:
    explicit PictureFileReading(std::filesystem::path file);
    ~PictureFileReading();
    PictureFileReading(const PictureFileReading&) = delete;
    PictureFileReading& operator=(const PictureFileReading&) = delete;

    // Goes on, a part at least, until the picture is read or `until` has passed: true once
    // read, with the picture, or null and the reason in `error`. Where `until` never comes,
    // the file is read as decodePictureFile reads it, shared with whoever reads it meanwhile.
    bool goOn(std::chrono::steady_clock::time_point until, std::shared_ptr<const FilePicture>& picture,
              std::string& error);

private:
    enum class Step { LookUp, Read, Decode, Done };
    void advance(std::shared_ptr<const FilePicture>& picture, std::string& error);

    std::filesystem::path file_;
    std::filesystem::path key_;
    std::string bytes_;
    std::unique_ptr<DrawingDecoding> decoding_;
    Step step_ = Step::LookUp;
};

// The picture decoded from `file` that something shows already, or null; nothing is read.
std::shared_ptr<const FilePicture> heldPictureFile(const std::filesystem::path& file);

// The decoder that loaders use: files whose names end in .drawing or .png, read in pieces
// where the background work stops part way (rt::pieceDeadline).
rt::PictureDecoder pictureFileDecoder();

// How many files have been read and decoded, over the program's life.
std::size_t pictureFileDecodes();

}  // namespace render
