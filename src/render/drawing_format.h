// The drawing form of vector artwork and pages: a list of cairo operations (fills, strokes,
// clips, paints) over tables of paths, colours, gradients, stroke styles and matrices, which
// the build makes from SVG documents and the programs replay with cairo alone. The layout
// of a file is set out in drawing_format.md beside this header.
#pragma once

#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace render {

struct DrawingModel {
    // How the view box is fitted into the box a drawing is painted into.
    enum class Fit : std::uint8_t { Meet = 0, Stretch = 1 };
    enum class Verb : std::uint8_t { Move = 0, Line = 1, Curve = 2, Close = 3 };
    enum class OpKind : std::uint8_t { Fill = 1, Stroke = 2, Clip = 3, ResetClip = 4, Paint = 5 };
    enum class SourceKind : std::uint8_t { Solid = 0, Linear = 1, Radial = 2 };

    struct Path {
        std::uint32_t firstVerb = 0, verbCount = 0, firstPoint = 0;
        bool operator==(const Path&) const = default;
    };
    struct Stop {
        float offset = 0, red = 0, green = 0, blue = 0, alpha = 0;
        bool operator==(const Stop&) const = default;
    };
    struct Source {
        SourceKind kind = SourceKind::Solid;
        cairo_extend_t extend = CAIRO_EXTEND_PAD;
        std::uint32_t matrix = 0, firstStop = 0, stopCount = 0;
        // Solid: red, green, blue, alpha. Linear: x0, y0, x1, y1. Radial: cx0, cy0, r0, cx1, cy1, r1.
        double values[6] = {};
        bool operator==(const Source&) const = default;
    };
    struct Style {
        double width = 1, miterLimit = 10, dashOffset = 0;
        std::uint32_t firstDash = 0, dashCount = 0;
        cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
        cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
        bool operator==(const Style&) const = default;
    };
    struct Op {
        OpKind kind = OpKind::Fill;
        cairo_fill_rule_t fillRule = CAIRO_FILL_RULE_WINDING;
        cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
        std::uint32_t path = 0, source = 0, style = 0, matrix = 0;
        // What the operation may touch, in view box units: x0, y0, x1, y1.
        float box[4] = {};
    };

    double width = 0, height = 0;           // the artwork's own size
    double viewBox[4] = {0, 0, 0, 0};       // x, y, width, height
    Fit fit = Fit::Meet;
    std::vector<cairo_matrix_t> matrices;   // each operation's user space to view box units
    std::vector<double> points;             // x, y pairs
    std::vector<Verb> verbs;
    std::vector<Path> paths;
    std::vector<Stop> stops;
    std::vector<Source> sources;
    std::vector<double> dashes;
    std::vector<Style> styles;
    std::vector<Op> ops;
};

// The transformation from the view box of `model` to a box of `width` by `height` at the
// origin, as its fit says: the view box scaled alike in both directions and centred, or
// stretched to fill the box.
cairo_matrix_t drawingFit(const DrawingModel& model, double width, double height);

// The points a verb takes from the points table.
int drawingVerbPoints(DrawingModel::Verb verb);

// Whether `bytes` begin as a drawing file does.
bool looksLikeDrawing(const std::string& bytes);

// The file's bytes; `compressed` packs the body into one zlib stream.
std::string encodeDrawing(const DrawingModel& model, bool compressed = true);

// Reads and checks a whole file before anything is drawn from it: the header, the checksum,
// the body's length, every table's size and every index, number and name in them. False,
// with the reason in a few words in `error`, for anything else.
bool decodeDrawing(const std::string& bytes, DrawingModel& model, std::string& error);

// The same reading and checking in pieces, for a page without threads that reads a page
// between its frames: the checksum, the body's unpacking and the tables a part at a time.
// `bytes` must outlive the reading.
class DrawingDecoding {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    explicit DrawingDecoding(const std::string& bytes);
    ~DrawingDecoding();
    DrawingDecoding(const DrawingDecoding&) = delete;
    DrawingDecoding& operator=(const DrawingDecoding&) = delete;

    // Goes on, a part at least, until the whole file is read or `until` has passed; whether
    // the whole file is read.
    bool goOn(Deadline until);
    // Once read: whether it passed every check, else why not in a few words.
    bool passed() const;
    const std::string& error() const;
    // The model read, once; empty where the file did not pass.
    DrawingModel takeModel();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace render
