// One artwork file, read and decoded once: an SVG document or a PNG image, which paints
// itself into a box of any pixel size.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace render {

class Artwork {
public:
    // Reads and decodes `file`, chosen by its extension (.svg or .png). Returns null and
    // says why in `error` when the file is missing, unreadable, damaged or of another kind.
    static std::unique_ptr<Artwork> load(const std::filesystem::path& file, std::string& error);

    virtual ~Artwork() = default;

    // Paints the whole artwork over (0, 0)-(width, height) of `cr`'s user space.
    // Returns false and says why in `error` when the artwork cannot be drawn.
    virtual bool paint(cairo_t* cr, int width, int height, std::string& error) const = 0;
};

}  // namespace render
