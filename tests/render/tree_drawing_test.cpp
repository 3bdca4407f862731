#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "render/renderer.h"
#include "runtime/button.h"
#include "offscreen.h"

namespace render::testing {
namespace {

// A point of the stage and the colour it must show.
struct Probe {
    int x, y;
    Rgb colour;
};

// halves.drawing is red on its left half and blue on its right, so a probe of each half shows
// both where the piece lands and which way round it is.
struct PlacementCase {
    const char* name;
    // Fills the empty root of a new stage. It runs inside the test body, so the cases share no
    // display objects.
    std::function<void(rt::Clip& root)> build;
    std::vector<Probe> probes;
};
// GoogleTest finds this by argument lookup and prints the case by its name instead of dumping the
// bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ShapeLandsWhereTheMatricesSay) {
    FixtureStage fixture;
    GetParam().build(fixture.root());
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage);
    picture.draw(renderer, fixture.stage);
    for (const Probe& p : GetParam().probes)
        EXPECT_PRED3(near, picture.at(p.x, p.y), p.colour, 2) << "at " << p.x << ", " << p.y;
}

// Fields that a case leaves out keep the defaults of Transform, and the expected positions count
// on these being no shift, no turn and a scale of 1.
std::shared_ptr<rt::Clip> parentWith(const rt::Transform& t) {
    auto parent = clip();
    parent->setTransform(t);
    return parent;
}

INSTANTIATE_TEST_SUITE_P(
    Render, Placement,
    ::testing::Values(
        PlacementCase{"translated",
                      [](rt::Clip& root) {
                          auto parent = parentWith({.x = 30, .y = 20});
                          parent->addChild(shape("halves.drawing", {10, 10, 40, 20}));
                          root.addChild(parent);
                      },
                      {{45, 40, kRed}, {75, 40, kBlue}, {35, 40, kGround}, {45, 25, kGround}}},
        PlacementCase{"scaled",
                      [](rt::Clip& root) {
                          auto parent = parentWith({.scaleX = 2, .scaleY = 0.5});
                          parent->addChild(shape("halves.drawing", {10, 40, 20, 40}));
                          root.addChild(parent);
                      },
                      {{30, 30, kRed}, {50, 30, kBlue}, {30, 45, kGround}, {65, 30, kGround}}},
        PlacementCase{"rotated a quarter turn clockwise",
                      [](rt::Clip& root) {
                          auto parent = parentWith({.x = 100, .y = 20, .rotation = 90});
                          parent->addChild(shape("halves.drawing", {0, 0, 40, 20}));
                          root.addChild(parent);
                      },
                      {{90, 30, kRed}, {90, 50, kBlue}, {120, 30, kGround}, {105, 30, kGround}}},
        PlacementCase{"mirrored",
                      [](rt::Clip& root) {
                          auto parent = parentWith({.x = 100, .scaleX = -1});
                          parent->addChild(shape("halves.drawing", {0, 0, 40, 20}));
                          root.addChild(parent);
                      },
                      {{90, 10, kRed}, {70, 10, kBlue}, {110, 10, kGround}}},
        PlacementCase{"nested parents with the shape's own transform",
                      [](rt::Clip& root) {
                          auto outer = parentWith({.x = 50});
                          auto inner = parentWith({.scaleX = 2, .scaleY = 2});
                          auto piece = shape("halves.drawing", {0, 0, 10, 10});
                          piece->setTransform({.y = 5});
                          inner->addChild(piece);
                          outer->addChild(inner);
                          root.addChild(outer);
                      },
                      {{55, 20, kRed}, {65, 20, kBlue}, {55, 5, kGround}, {75, 20, kGround}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Render, ButtonShowsOnlyItsCurrentFace) {
    FixtureStage fixture;
    auto button = std::make_shared<rt::Button>("Plate");
    button->addFacePart(rt::FaceState::Up, shape("red.drawing", {0, 0, 20, 20}));
    button->addFacePart(rt::FaceState::Over, shape("blue.drawing", {0, 0, 20, 20}));
    button->addFacePart(rt::FaceState::Hit, shape("halves.drawing", {0, 0, 40, 40}));
    fixture.root().addChild(button);
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage);

    picture.draw(renderer, fixture.stage);
    EXPECT_PRED3(near, picture.at(10, 10), kRed, 2);
    EXPECT_PRED3(near, picture.at(30, 30), kGround, 2) << "the hit area is never drawn";

    button->setState(rt::ButtonState::Over);
    picture.draw(renderer, fixture.stage);
    EXPECT_PRED3(near, picture.at(10, 10), kBlue, 2);
}

TEST(Render, NothingIsDrawnOutsideTheStage) {
    FixtureStage fixture(40, 40);
    fixture.root().addChild(shape("red.drawing", {-20, -20, 100, 100}));
    Renderer renderer(fixtures());
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 80));
    ContextHandle cr(cairo_create(surface.get()));
    renderer.draw(cr.get(), fixture.stage);
    cairo_surface_flush(surface.get());
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const int row = cairo_image_surface_get_stride(surface.get()) / 4;
    EXPECT_EQ(pixels[20 * row + 20], 0xffff0000u);
    EXPECT_EQ(pixels[20 * row + 60], 0u);
    EXPECT_EQ(pixels[60 * row + 20], 0u);
}

// The ground under the stage is left out only where the first artwork copies opaque pixels
// over every pixel of it: each frame, drawn over pixels of another colour, equals the ground
// painted and the stage drawn over it.
struct GroundCase {
    const char* name;
    double deviceScale;
    std::function<void(rt::Clip& root)> build;
};
void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }

struct GroundUnderArtwork : ::testing::TestWithParam<GroundCase> {};

TEST_P(GroundUnderArtwork, FramesEqualTheGroundPaintedFirst) {
    const GroundCase& c = GetParam();
    FixtureStage fixture(40, 40);
    c.build(fixture.root());
    Renderer renderer(fixtures());
    const int side = int(std::ceil(40 * c.deviceScale));
    const auto paint = [&](bool groundFirst) {
        SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
        ContextHandle cr(cairo_create(surface.get()));
        cairo_set_source_rgb(cr.get(), 0, 1, 0);
        cairo_paint(cr.get());
        cairo_scale(cr.get(), c.deviceScale, c.deviceScale);
        if (groundFirst) {
            cairo_rectangle(cr.get(), 0, 0, 40, 40);
            cairo_set_source_rgb(cr.get(), kStageGround.r, kStageGround.g, kStageGround.b);
            cairo_fill(cr.get());
            renderer.draw(cr.get(), fixture.stage);
        } else {
            renderer.drawOnGround(cr.get(), fixture.stage, kStageGround);
        }
        cairo_surface_flush(surface.get());
        return surface;
    };
    // The second frame finds the artwork's raster made by the first.
    for (int frame = 1; frame <= 2; ++frame) {
        const SurfaceHandle drawn = paint(false), reference = paint(true);
        const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(drawn.get())) * side;
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(drawn.get()), cairo_image_surface_get_data(reference.get()), bytes), 0)
            << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, GroundUnderArtwork,
    ::testing::Values(
        GroundCase{"opaque artwork over the stage", 1, [](rt::Clip& root) { root.addChild(shape("red.drawing", {0, 0, 40, 40})); }},
        GroundCase{"the same on a scale that leaves part pixels at the edges", 1.37,
                   [](rt::Clip& root) { root.addChild(shape("red.drawing", {0, 0, 40, 40})); }},
        GroundCase{"behind a hidden piece", 1,
                   [](rt::Clip& root) {
                       auto hidden = shape("disc.drawing", {0, 0, 40, 40});
                       hidden->setVisible(false);
                       root.addChild(hidden);
                       root.addChild(shape("red.drawing", {0, 0, 40, 40}));
                   }},
        GroundCase{"faded", 1,
                   [](rt::Clip& root) {
                       auto red = shape("red.drawing", {0, 0, 40, 40});
                       red->setAlpha(0.5);
                       root.addChild(red);
                   }},
        GroundCase{"moved by half a pixel", 1,
                   [](rt::Clip& root) {
                       auto red = shape("red.drawing", {0, 0, 40, 40});
                       red->setPosition(0.5, 0);
                       root.addChild(red);
                   }},
        GroundCase{"smaller than the stage", 1, [](rt::Clip& root) { root.addChild(shape("red.drawing", {0, 0, 40, 39})); }},
        GroundCase{"not opaque", 1, [](rt::Clip& root) { root.addChild(shape("disc.drawing", {0, 0, 40, 40})); }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace render::testing
