// The drawing form: what is written reads back exactly, damage of any kind is refused before
// anything is drawn, and a drawing paints each of its operations, whole or in parts.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "render/banded_painting.h"
#include "render/drawing_artwork.h"
#include "render/drawing_format.h"
#include "runtime/file_read.h"
#include "offscreen.h"

namespace render::testing {
namespace {

using Model = DrawingModel;

cairo_matrix_t identity() {
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    return m;
}

void addRectangle(Model& m, double x0, double y0, double x1, double y1) {
    m.paths.push_back({std::uint32_t(m.verbs.size()), 5, std::uint32_t(m.points.size() / 2)});
    for (Model::Verb v : {Model::Verb::Move, Model::Verb::Line, Model::Verb::Line, Model::Verb::Line, Model::Verb::Close})
        m.verbs.push_back(v);
    for (double v : {x0, y0, x1, y0, x1, y1, x0, y1}) m.points.push_back(v);
}

Model::Op op(Model::OpKind kind, std::uint32_t path, std::uint32_t source, float x0, float y0, float x1, float y1) {
    Model::Op o;
    o.kind = kind;
    o.path = path;
    o.source = source;
    o.box[0] = x0, o.box[1] = y0, o.box[2] = x1, o.box[3] = y1;
    return o;
}

// A 10 x 10 drawing: its left half red; its right half blue, painted through a clip that is
// then taken back; a green stroke, dashed, along its foot; a curve; a linear and a radial
// gradient of two stops.
Model sample() {
    Model m;
    m.width = m.height = 10;
    m.viewBox[2] = m.viewBox[3] = 10;
    m.matrices = {identity()};
    addRectangle(m, 0, 0, 5, 10);   // 0
    addRectangle(m, 5, 0, 10, 10);  // 1
    m.paths.push_back({std::uint32_t(m.verbs.size()), 2, std::uint32_t(m.points.size() / 2)});  // 2, the foot
    m.verbs.insert(m.verbs.end(), {Model::Verb::Move, Model::Verb::Line});
    m.points.insert(m.points.end(), {0, 9.5, 10, 9.5});
    m.paths.push_back({std::uint32_t(m.verbs.size()), 2, std::uint32_t(m.points.size() / 2)});  // 3, a curve
    m.verbs.insert(m.verbs.end(), {Model::Verb::Move, Model::Verb::Curve});
    m.points.insert(m.points.end(), {1, 1, 2, 3, 4, 3, 5, 1});
    m.stops = {{0, 1, 1, 1, 1}, {1, 0, 0, 0, 0.5f}};
    Model::Source red, blue, green, linear, radial;
    red.values[0] = red.values[3] = 1;
    blue.values[2] = blue.values[3] = 1;
    green.values[1] = green.values[3] = 1;
    linear.kind = Model::SourceKind::Linear;
    linear.stopCount = 2;
    linear.values[2] = 10;
    radial.kind = Model::SourceKind::Radial;
    radial.extend = CAIRO_EXTEND_REFLECT;
    radial.stopCount = 2;
    const double circles[6] = {5, 5, 0, 5, 5, 3};
    std::copy(circles, circles + 6, radial.values);
    m.sources = {red, blue, green, linear, radial};
    m.dashes = {3, 1};
    Model::Style dashed;
    dashed.width = 1;
    dashed.dashCount = 2;
    m.styles = {dashed};
    m.ops.push_back(op(Model::OpKind::Fill, 0, 0, 0, 0, 5, 10));
    m.ops.push_back(op(Model::OpKind::Clip, 1, 0, 5, 0, 10, 10));
    m.ops.push_back(op(Model::OpKind::Paint, 0, 1, 5, 0, 10, 10));
    m.ops.push_back(op(Model::OpKind::ResetClip, 0, 0, 0, 0, 0, 0));
    Model::Op stroke = op(Model::OpKind::Stroke, 2, 2, -1, 8.5, 11, 10.5);
    stroke.style = 0;
    m.ops.push_back(stroke);
    return m;
}

// The sample with its gradients and curve drawn too, where they cover nothing of the tests'.
Model everything() {
    Model m = sample();
    m.ops.push_back(op(Model::OpKind::Fill, 3, 3, 1, 1, 5, 3));
    Model::Op even = op(Model::OpKind::Fill, 3, 4, 1, 1, 5, 3);
    even.fillRule = CAIRO_FILL_RULE_EVEN_ODD;
    even.antialias = CAIRO_ANTIALIAS_NONE;
    m.ops.push_back(even);
    return m;
}

SurfaceHandle paintedAt(const Model& m, int width, int height, const std::function<void(cairo_t*)>& before = {}) {
    SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    ContextHandle cr(cairo_create(image.get()));
    if (before) before(cr.get());
    std::string error;
    EXPECT_TRUE(paintDrawing(m, cr.get(), width, height, error)) << error;
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image.get());
    return image;
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
}

TEST(Drawing, ReadsBackExactlyWhatWasWritten) {
    const Model m = everything();
    const std::string plain = encodeDrawing(m, false);
    for (const std::string& bytes : {plain, encodeDrawing(m, true)}) {
        Model back;
        std::string error;
        ASSERT_TRUE(decodeDrawing(bytes, back, error)) << error;
        EXPECT_EQ(encodeDrawing(back, false), plain);
    }
    EXPECT_LT(encodeDrawing(m, true).size(), plain.size());
}

// The header's fields, the checksum made to match again after a change.
std::string withHeader(std::string bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i) & 0xff);
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 80), uInt(bytes.size() - 80)));
    for (int i = 0; i < 4; ++i) bytes[76 + i] = char(crc >> (8 * i) & 0xff);
    return bytes;
}

TEST(Drawing, IsRefusedWithItsReasonForDamageOfAnyKind) {
    const std::string good = encodeDrawing(sample(), false);
    std::string flipped = good;
    flipped[good.size() - 3] ^= 1;
    struct Case { std::string bytes; const char* why; };
    std::vector<Case> cases = {
        {good.substr(0, 79), "damaged (its header is cut short)"},
        {good.substr(0, good.size() - 1), "damaged (cut short)"},
        {good + '\0', "damaged (it runs on past its end)"},
        {flipped, "damaged (its checksum does not match)"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "damaged (not a drawing)"},
        {withHeader(good, 8, 2), "of another version (2)"},
        {withHeader(good, 12, 2), "damaged (its header is not one of a drawing)"},
        {withHeader(good, 68, 1u << 30), "too large (it declares 1073741824 bytes)"},
        {withHeader(withHeader(good, 68, std::uint32_t(good.size() - 80 - 1)), 72, std::uint32_t(good.size() - 80)),
         "damaged (its body has another length than it says)"},
        {withHeader(encodeDrawing(sample(), true), 68, std::uint32_t(good.size() - 80 + 1)),
         "damaged (its body does not unpack)"},
    };
    // Each table's records checked: a table of cases that differ only in one field.
    const std::pair<std::function<void(Model&)>, const char*> broken[] = {
        {[](Model& m) { m.width = 0; }, "damaged (its size is out of range)"},
        {[](Model& m) { m.viewBox[2] = NAN; }, "damaged (its size is out of range)"},
        {[](Model& m) { m.fit = Model::Fit(2); }, "damaged (its header is not one of a drawing)"},
        {[](Model& m) { m.matrices[0].xx = 0; }, "damaged (a matrix cannot be inverted)"},
        {[](Model& m) { m.matrices[0].x0 = INFINITY; }, "damaged (a matrix is out of range)"},
        {[](Model& m) { m.points[3] = NAN; }, "damaged (a point is out of range)"},
        {[](Model& m) { m.points[3] = 2e6; }, "damaged (a point is out of range)"},
        {[](Model& m) { m.verbs[1] = Model::Verb(4); }, "damaged (a path has an unknown step)"},
        {[](Model& m) { m.verbs[0] = Model::Verb::Line; }, "damaged (a path does not start with a move)"},
        {[](Model& m) { m.paths[3].firstPoint = std::uint32_t(m.points.size() / 2 - 1); }, "damaged (a path runs past its points)"},
        {[](Model& m) { m.paths[3].verbCount = 100; }, "damaged (a path runs past its steps)"},
        {[](Model& m) { m.stops[1].alpha = 1.5f; }, "damaged (a colour stop is out of range)"},
        {[](Model& m) { m.sources[0].values[0] = -1; }, "damaged (a colour is out of range)"},
        {[](Model& m) { m.sources[4].values[5] = -3; }, "damaged (a gradient has a negative radius)"},
        {[](Model& m) { m.sources[3].stopCount = 3; }, "damaged (a colour refers past its tables)"},
        {[](Model& m) { m.sources[3].kind = Model::SourceKind(3); }, "damaged (a colour is of an unknown kind)"},
        {[](Model& m) { m.dashes = {0, 0}; }, "damaged (a line's dashes have no length)"},
        {[](Model& m) { m.dashes[0] = -1; }, "damaged (a dash is out of range)"},
        {[](Model& m) { m.styles[0].width = -1; }, "damaged (a line's width is out of range)"},
        {[](Model& m) { m.styles[0].join = cairo_line_join_t(3); }, "damaged (a line has an unknown cap or join)"},
        {[](Model& m) { m.ops[0].path = 4; }, "damaged (an operation refers past its tables)"},
        {[](Model& m) { m.ops[0].style = 1; }, "damaged (an operation refers past its tables)"},
        {[](Model& m) { m.ops[3].matrix = 1; }, "damaged (an operation refers past its tables)"},
        {[](Model& m) { m.ops[0].kind = Model::OpKind(6); }, "damaged (an operation is of an unknown kind)"},
        {[](Model& m) { m.ops[0].box[2] = -1; }, "damaged (an operation's box is inside out)"},
    };
    for (const auto& [breakIt, why] : broken) {
        Model m = sample();
        breakIt(m);
        cases.push_back({encodeDrawing(m), why});
    }
    for (const Case& c : cases) {
        Model m;
        std::string error;
        EXPECT_FALSE(decodeDrawing(c.bytes, m, error)) << c.why;
        EXPECT_EQ(error, c.why);
        EXPECT_TRUE(m.ops.empty()) << "nothing is kept of a refused drawing";
        DrawingDecoding inParts(c.bytes);
        while (!inParts.goOn(DrawingDecoding::Deadline::min())) {}
        EXPECT_FALSE(inParts.passed()) << c.why;
        EXPECT_EQ(inParts.error(), c.why) << "read in parts";
        EXPECT_TRUE(inParts.takeModel().ops.empty());
    }
    // Cut anywhere, a drawing is refused.
    for (std::size_t length = 0; length < good.size(); ++length) {
        Model m;
        std::string error;
        EXPECT_FALSE(decodeDrawing(good.substr(0, length), m, error)) << length;
    }
}

TEST(Drawing, PaintsEachOfItsOperationsInOrder) {
    const SurfaceHandle image = paintedAt(sample(), 10, 10);
    EXPECT_EQ(pixel(image.get(), 2, 4), 0xffff0000) << "filled";
    EXPECT_EQ(pixel(image.get(), 7, 4), 0xff0000ff) << "painted through the clip";
    // The clip is taken back before the stroke, which crosses both halves; its dashes of 3
    // leave gaps of 1.
    EXPECT_EQ(pixel(image.get(), 1, 9), 0xff00ff00) << "stroked on the left";
    EXPECT_EQ(pixel(image.get(), 6, 9), 0xff00ff00) << "stroked on the right";
    EXPECT_EQ(pixel(image.get(), 3, 9), 0xffff0000) << "a gap of the dashes";
}

TEST(Drawing, FitsItsViewBoxAsItSays) {
    Model meet = sample(), stretch = sample();
    stretch.fit = Model::Fit::Stretch;
    const SurfaceHandle centred = paintedAt(meet, 20, 10), filled = paintedAt(stretch, 20, 10);
    EXPECT_EQ(pixel(centred.get(), 2, 4), 0u) << "the sides of a wider box stay empty";
    EXPECT_EQ(pixel(centred.get(), 7, 4), 0xffff0000);
    EXPECT_EQ(pixel(filled.get(), 2, 4), 0xffff0000);
    EXPECT_EQ(pixel(filled.get(), 17, 4), 0xff0000ff);
}

// The textbook's first page: clips, gradients and thousands of operations.
bool readBookPage(Model& page, std::string& error) {
    const auto bytes = rt::readFile(std::filesystem::path(DIST_DIR) / "bu3l2" / "1.drawing", error);
    return bytes && decodeDrawing(*bytes, page, error);
}

// A page read a part at a time, its time always up, stops many times on the way and reads
// what a whole reading reads, packed or not.
TEST(Drawing, AReadingInPartsReadsWhatAWholeReadingReads) {
    std::string error;
    Model page;
    ASSERT_TRUE(readBookPage(page, error)) << error;
    const std::string plain = encodeDrawing(page, false);
    for (const std::string& bytes : {plain, encodeDrawing(page, true)}) {
        DrawingDecoding reading(bytes);
        int parts = 1;
        while (!reading.goOn(DrawingDecoding::Deadline::min())) ++parts;
        ASSERT_TRUE(reading.passed()) << reading.error();
        EXPECT_GT(parts, 20);
        EXPECT_EQ(encodeDrawing(reading.takeModel(), false), plain);
    }
}

// The operations outside a band are skipped: a page painted in bands and through a window
// of the screen has the pixels it has painted whole. (cairo itself composites a few pixels
// under a clip a few levels differently on a smaller surface, with or without skipping; a
// piece skipped wrongly would be missing altogether.)
TEST(Drawing, APartIsPaintedAsTheWholeIs) {
    std::string error;
    Model page;
    ASSERT_TRUE(readBookPage(page, error)) << error;
    const int width = 773, height = 1095;
    const SurfaceHandle whole = paintedAt(page, width, height);
    struct Part { int x, y, w, h; };
    for (const Part p : {Part{0, 0, width, 300}, Part{0, 300, width, 300}, Part{0, 600, width, height - 600},
                         Part{150, 420, 333, 201}}) {
        SurfaceHandle part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
        ContextHandle cr(cairo_create(part.get()));
        cairo_translate(cr.get(), -p.x, -p.y);
        ASSERT_TRUE(paintDrawing(page, cr.get(), width, height, error)) << error;
        cairo_surface_flush(part.get());
        int most = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const std::uint32_t a = pixel(part.get(), x, y), b = pixel(whole.get(), p.x + x, p.y + y);
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)));
            }
        EXPECT_LE(most, 8) << p.x << ", " << p.y;
    }
}

// A page painted in bands a run of operations at a time, stopping at every call, has exactly
// the pixels of the same bands painted without stopping: each run goes on under the clips and
// the matrix that the runs before it left.
TEST(Drawing, APaintingStoppedAtEveryDeadlineGoesOnWhereItStopped) {
    std::string error;
    Model page;
    ASSERT_TRUE(readBookPage(page, error)) << error;
    const int width = 387, height = 548;
    const DrawingSubpaths subpaths(page);
    const auto painted = [&](Deadline deadline, int& calls) {
        SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
        BandedPainting painting(image.get(), 5, [&](cairo_t* cr) {
            return std::make_unique<DrawingPainting>(page, subpaths, cr, width, height);
        });
        for (calls = 1; !painting.paintUntil(deadline); ++calls) {}
        EXPECT_TRUE(painting.painted(error)) << error;
        return image;
    };
    int stops = 0, once = 0;
    const SurfaceHandle stopped = painted(std::chrono::steady_clock::now(), stops);
    const SurfaceHandle whole = painted(kNoDeadline, once);
    EXPECT_EQ(once, 1);
    EXPECT_GT(stops, 5);
    const int stride = cairo_image_surface_get_stride(whole.get());
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(stopped.get()), cairo_image_surface_get_data(whole.get()),
                          std::size_t(stride) * height), 0);
}

// Long paths of many small subpaths, as a map's dotted region has: 30 x 30 pointed petals in
// one path, each two curves whose control points stand out beyond the petal, filled under a
// turned matrix, half transparent so that every petal shows where they overlap, and stroked
// there dashed (cairo begins the dashes anew at each subpath); 30 x 30 square rings in
// another (an outer and an inner subpath each), stroked wide, and then a clip to them
// (even-odd), through which a gradient is painted.
Model dotted() {
    Model m;
    m.width = m.height = 120;
    m.viewBox[2] = m.viewBox[3] = 120;
    cairo_matrix_t turned;
    cairo_matrix_init_translate(&turned, 60, 60);
    cairo_matrix_rotate(&turned, 1.4);
    cairo_matrix_translate(&turned, -60, -60);
    m.matrices = {identity(), turned};
    m.paths.push_back({0, 0, 0});
    for (int i = 0; i < 900; ++i) {
        const double x = 4 * (i % 30) + 2, y = 4 * (i / 30) + 2;
        m.verbs.insert(m.verbs.end(), {Model::Verb::Move, Model::Verb::Curve, Model::Verb::Curve, Model::Verb::Close});
        m.points.insert(m.points.end(), {x - 1.9, y, x - 0.5, y - 5, x + 0.5, y - 5, x + 1.9, y, x + 0.5, y + 5,
                                         x - 0.5, y + 5, x - 1.9, y});
    }
    m.paths[0].verbCount = std::uint32_t(m.verbs.size());
    m.paths.push_back({std::uint32_t(m.verbs.size()), 0, std::uint32_t(m.points.size() / 2)});
    for (int i = 0; i < 900; ++i) {
        const double x = 4 * (i % 30), y = 4 * (i / 30);
        for (const double inset : {0.3, 1.4})
            for (const double v : {x + inset, y + inset, x + 4 - inset, y + inset, x + 4 - inset, y + 4 - inset, x + inset,
                                   y + 4 - inset})
                m.points.push_back(v);
        for (int k = 0; k < 2; ++k)
            m.verbs.insert(m.verbs.end(), {Model::Verb::Move, Model::Verb::Line, Model::Verb::Line, Model::Verb::Line,
                                           Model::Verb::Close});
    }
    m.paths[1].verbCount = std::uint32_t(m.verbs.size()) - m.paths[1].firstVerb;
    Model::Source red, linear;
    red.values[0] = 1;
    red.values[3] = 0.5;
    linear.kind = Model::SourceKind::Linear;
    linear.stopCount = 2;
    linear.values[2] = linear.values[3] = 120;
    m.stops = {{0, 0, 0, 1, 1}, {1, 0, 1, 0, 0.6f}};
    Model::Source green;
    green.values[1] = 1;
    green.values[3] = 0.5;
    m.sources = {red, linear, green};
    m.dashes = {2, 1};
    Model::Style wide, dashed;
    wide.width = 1;
    dashed.width = 0.5;
    dashed.cap = CAIRO_LINE_CAP_SQUARE;
    dashed.dashCount = 2;
    m.styles = {wide, dashed};
    Model::Op fill = op(Model::OpKind::Fill, 0, 0, -30, -30, 150, 150);
    fill.matrix = 1;
    Model::Op dashedStroke = op(Model::OpKind::Stroke, 0, 2, -30, -30, 150, 150);
    dashedStroke.matrix = 1;
    dashedStroke.style = 1;
    Model::Op ringStroke = op(Model::OpKind::Stroke, 1, 2, -1, -1, 121, 121);
    Model::Op clip = op(Model::OpKind::Clip, 1, 0, 0, 0, 120, 120);
    clip.fillRule = CAIRO_FILL_RULE_EVEN_ODD;
    m.ops = {fill, dashedStroke, ringStroke, clip, op(Model::OpKind::Paint, 0, 1, 0, 0, 120, 120),
             op(Model::OpKind::ResetClip, 0, 0, 0, 0, 0, 0)};
    return m;
}

int largestDifference(cairo_surface_t* a, cairo_surface_t* b, int x0, int y0) {
    int most = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
            const std::uint32_t p = pixel(a, x, y), q = pixel(b, x0 + x, y0 + y);
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
        }
    return most;
}

// `m` painted at `size` x `size` into `target` from its point (x, y) on, in `bands` bands,
// each a run of operations at a time until `deadline`; how many runs it took, or 0 where it
// went on past any bound.
int paintInto(cairo_surface_t* target, const Model& m, const DrawingSubpaths& subpaths, int size, int x, int y, int bands,
              Deadline deadline) {
    BandedPainting painting(target, bands, [&](cairo_t* cr) {
        cairo_translate(cr, -x, -y);
        return std::make_unique<DrawingPainting>(m, subpaths, cr, size, size);
    });
    for (int calls = 1; calls < 10000; ++calls)
        if (painting.paintUntil(deadline)) return calls;
    return 0;
}

// A fill, stroke or clip of a long path adds only the subpaths that reach the part that can
// be drawn on, and a painting with a deadline paints a long path in runs of rows, stopping
// between them: painted so, in bands or through windows of the target, the petals and rings
// have every pixel that they have with each path added whole. A subpath's box that missed
// a control point, the turn, a stroke's width or a step would lose an edge at a band's
// border; a run that lost a subpath, or a row, would lose a line of a petal.
TEST(Drawing, LongPathsPaintedInPartsLoseNothing) {
    const Model m = dotted();
    const DrawingSubpaths subpaths(m);
    ASSERT_EQ(subpaths.of(0).size(), 900u);
    ASSERT_EQ(subpaths.of(1).size(), 1800u);
    // The subpaths of a drawing whose paths have no steps: none, so that each path is added
    // whole. (Against a painting of the whole target, a part differs by itself: cairo strokes
    // the dashes a level apart here and there on a smaller surface.)
    Model stepless = m;
    for (Model::Path& path : stepless.paths) path.verbCount = 0;
    const DrawingSubpaths none(stepless);
    const Deadline passed = std::chrono::steady_clock::now();
    for (const int size : {120, 77}) {
        struct Part { int x, y, w, h, bands; };
        for (const Part p : {Part{0, 0, size, size, 1}, Part{0, 0, size, size, 9}, Part{0, 0, 13, 9, 1},
                             Part{30, 41, 17, 23, 2}, Part{size - 11, size - 5, 11, 5, 1}}) {
            SurfaceHandle whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
            ASSERT_GT(paintInto(whole.get(), m, none, size, p.x, p.y, p.bands, kNoDeadline), 0);
            for (const Deadline deadline : {kNoDeadline, passed}) {
                SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
                const int runs = paintInto(image.get(), m, subpaths, size, p.x, p.y, p.bands, deadline);
                const bool timed = deadline != kNoDeadline;
                EXPECT_EQ(largestDifference(image.get(), whole.get(), 0, 0), 0)
                    << size << " at " << p.x << ", " << p.y << " in " << p.bands << (timed ? " stopping" : "");
                ASSERT_GT(runs, 0) << "a painting with its time up still goes on to its end";
                if (timed && p.w == size && p.bands == 1) {
                    EXPECT_GE(runs, 10) << "the petals' fill and stroke stop on the way";
                }
            }
        }
    }
}

// Gradients over many pixels, which a painting with a deadline paints in runs of rows: the
// sample's gradient fills; its paint through a clip, with the radial gradient; a dashed
// stroke with the linear one; a turned fill with the radial one. Painted so, in bands or
// through windows of the target, they have the pixels that they have painted at once, but
// for a level here and there, for each gradient over a pixel, where a shape's width changes
// from row to row: pixman works a gradient out along each row from where the part painted
// begins, as it does for a band. A run's clip that cut across a column or lost a row would
// leave a seam.
TEST(Drawing, GradientsPaintedInRunsOfRowsLoseNothing) {
    Model m = everything();
    m.ops[2].source = 4;
    Model::Op stroke = op(Model::OpKind::Stroke, 3, 3, 0, 0, 6, 4);
    stroke.style = 0;
    cairo_matrix_t turned;
    cairo_matrix_init_translate(&turned, 5, 5);
    cairo_matrix_rotate(&turned, 0.5);
    cairo_matrix_translate(&turned, -5, -5);
    m.matrices.push_back(turned);
    Model::Op turnedFill = op(Model::OpKind::Fill, 1, 4, -2, -2, 12, 12);
    turnedFill.matrix = 1;
    m.ops.push_back(stroke);
    m.ops.push_back(turnedFill);
    const DrawingSubpaths subpaths(m);
    // The same operations in plain colours, which go on in one run each.
    Model plain = m;
    for (Model::Source& source : plain.sources) source.kind = Model::SourceKind::Solid;
    const Deadline passed = std::chrono::steady_clock::now();
    for (const int size : {400, 257}) {
        struct Part { int x, y, w, h, bands; };
        for (const Part p : {Part{0, 0, size, size, 1}, Part{0, 0, size, size, 7}, Part{90, 130, 151, 97, 2}}) {
            SurfaceHandle whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
            ASSERT_EQ(paintInto(whole.get(), m, subpaths, size, p.x, p.y, p.bands, kNoDeadline), 1);
            SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
            const int runs = paintInto(image.get(), m, subpaths, size, p.x, p.y, p.bands, passed);
            EXPECT_LE(largestDifference(image.get(), whole.get(), 0, 0), 2)
                << size << " at " << p.x << ", " << p.y << " in " << p.bands;
            if (p.w == size && p.bands == 1) {
                SurfaceHandle plainImage(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h));
                EXPECT_GT(runs, 2 * paintInto(plainImage.get(), plain, subpaths, size, p.x, p.y, p.bands, passed))
                    << "the gradients stop on the way";
            }
        }
    }
}

// A painting dropped part way, inside a clip to the drawing's right half, leaves the context
// as it found it.
TEST(Drawing, APaintingDroppedPartWayLeavesTheContextAsItWas) {
    SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10));
    ContextHandle cr(cairo_create(image.get()));
    Model m = sample();
    m.ops.insert(m.ops.begin() + 3, 6, m.ops[2]);  // the right half painted blue again and again
    {
        const DrawingSubpaths subpaths(m);
        DrawingPainting painting(m, subpaths, cr.get(), 10, 10);
        EXPECT_FALSE(painting.paintUntil(std::chrono::steady_clock::now()));
    }
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
    cairo_set_source_rgb(cr.get(), 0, 1, 0);
    cairo_paint(cr.get());
    cairo_surface_flush(image.get());
    EXPECT_EQ(pixel(image.get(), 1, 1), 0xff00ff00);
    EXPECT_EQ(pixel(image.get(), 8, 8), 0xff00ff00);
}

// cairo keeps a context that was given a matrix it cannot invert in an error state for
// good, so a drawing shrunk to nothing must leave the caller's context as it found it.
TEST(Drawing, ShrunkToNothingLeavesTheContextUsable) {
    SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
    ContextHandle cr(cairo_create(image.get()));
    std::string error;
    EXPECT_TRUE(paintDrawing(sample(), cr.get(), 0, 0, error)) << error;
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
    cairo_set_source_rgb(cr.get(), 0, 1, 0);
    cairo_paint(cr.get());
    cairo_surface_flush(image.get());
    EXPECT_EQ(pixel(image.get(), 1, 1), 0xff00ff00);
}

}  // namespace
}  // namespace render::testing
