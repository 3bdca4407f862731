// One artwork file, read and decoded once: a drawing (drawing_format.h) or a PNG image,
// which paints itself into a box of any pixel size.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace render {

class Artwork {
public:
    // Reads and decodes `file`, chosen by its extension (.drawing or .png). Returns null and
    // says why in `error` when the file is missing, unreadable, damaged or of another kind.
    static std::unique_ptr<Artwork> load(const std::filesystem::path& file, std::string& error);

    // Decodes the bytes read from `file`, as `load` does.
    static std::unique_ptr<Artwork> decodeFile(const std::filesystem::path& file, const std::string& bytes,
                                               std::string& error);

    enum class Kind { Drawing, Png };
    // Decodes a drawing or image held in memory.
    static std::unique_ptr<Artwork> decode(const std::string& bytes, Kind kind, std::string& error);
    // The kind that a file's name gives, if it is one of the two.
    static std::optional<Kind> kindOf(const std::filesystem::path& file);

    virtual ~Artwork() = default;

    // The artwork's own size in pixels: a drawing's width and height, an image's pixels.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // Paints the whole artwork over (0, 0)-(width, height) of `cr`'s user space.
    // Returns false and says why in `error` when the artwork cannot be drawn.
    virtual bool paint(cairo_t* cr, int width, int height, std::string& error) const = 0;

    // About how long painting the rows from `top`, `rows` of them, of the artwork painted at
    // `width` x `height` takes, in nanoseconds of one thread: what orders painting in bands,
    // the longest first. By the pixels, unless the artwork knows better.
    virtual double bandCost(int width, int /*height*/, int /*top*/, int rows) const { return double(width) * rows; }
};

}  // namespace render
