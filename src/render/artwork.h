// One artwork file, read and decoded once: a drawing (drawing_format.h) or a PNG image,
// which paints itself into a box of any pixel size.
#pragma once

#include <cairo.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace render {

using Deadline = std::chrono::steady_clock::time_point;
inline constexpr Deadline kNoDeadline = Deadline::max();

// Artwork being painted onto a context that nothing else draws on meanwhile, so that the
// painting may stop at a deadline and go on from there later.
class Painting {
public:
    virtual ~Painting() = default;
    // Paints on until all is painted or `deadline` has passed; whether all is.
    virtual bool paintUntil(Deadline deadline) = 0;
    // Once all is painted: false, with the reason in `error`, when it could not be.
    virtual bool painted(std::string& error) const = 0;
};

// A painting of `paint`, which paints all at once: at the first call of paintUntil.
std::unique_ptr<Painting> paintingWhole(std::function<bool(std::string& error)> paint);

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
    // The same as a painting that may stop part way; the artwork outlives it. What cannot
    // stop part way paints whole on the first call.
    virtual std::unique_ptr<Painting> beginPainting(cairo_t* cr, int width, int height) const = 0;

    // About how long painting the rows from `top`, `rows` of them, of the artwork painted at
    // `width` x `height` takes, in nanoseconds of one thread: what orders painting in bands,
    // the longest first. By the pixels, unless the artwork knows better.
    virtual double bandCost(int width, int /*height*/, int /*top*/, int rows) const { return double(width) * rows; }
};

}  // namespace render
