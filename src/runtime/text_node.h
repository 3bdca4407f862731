// A text block as the pieces of the program that do not depend on the text engine see it:
// the drawing layer paints it and keys its damage, the driver dumps it and reports its
// glyphs. The text engine's blocks are text nodes; a program that does not link the engine
// holds none until a verified copy of its library is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display_object.h"

// cairo's drawing context, which only the text engine and the drawing layer open.
typedef struct _cairo cairo_t;

namespace rt {

// A glyph cluster as drawn: `index` is the code point, in the whole text, of its first
// character; x and advance in the block's coordinates.
struct ClusterBox {
    int index = 0;
    double x = 0;
    double advance = 0;
};

// One line of a laid-out text, in the block's coordinates.
struct LineBox {
    double baseline = 0;
    double left = 0;
    double width = 0;
    double ascent = 0;
    double descent = 0;
    std::vector<ClusterBox> clusters;  // left to right
    int missing = 0;                   // characters no font of the text could draw
};

class TextNode : public DisplayObject {
public:
    // The content as shown, every space kept, a line feed between paragraphs.
    virtual const std::string& text() const = 0;
    // Whether code reaches the block by its name to change it, rather than a static text.
    virtual bool isNamedField() const = 0;
    // Draws in the block's own coordinates, every colour at `opacity`.
    virtual void paint(cairo_t* cr, double opacity) const = 0;
    // Lays the text out, or else rasterises it for drawing at the current matrix of `cr`, so
    // that a draw there only copies pixels: a step a call, whether it took any work; called
    // until it takes none.
    virtual bool prepare(cairo_t* cr) const = 0;
    // Changes whenever something besides its text and bounds may change how it draws,
    // such as a font registered since.
    virtual std::uint64_t drawingRevision() const = 0;
    // The lines as laid out, top to bottom.
    virtual const std::vector<LineBox>& lines() const = 0;

protected:
    explicit TextNode(std::string className) : DisplayObject(NodeType::Text, std::move(className)) {}
};

}  // namespace rt
