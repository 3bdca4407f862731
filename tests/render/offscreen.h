// Test support: fixture trees drawn into an image surface whose pixels the tests read.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "render/cairo_handles.h"
#include "render/colours.h"
#include "render/renderer.h"
#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace render::testing {

inline std::filesystem::path fixtures() { return std::filesystem::path(BUILT_TEST_DATA_DIR) / "render"; }

struct Rgb {
    int r, g, b;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kGround{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kGreen{0, 255, 0};

// True when every channel is within `tolerance` of the expected one.
inline bool near(const Rgb& got, const Rgb& want, int tolerance = 2) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

inline std::shared_ptr<rt::Shape> shape(const std::string& source, rt::Rect box) {
    return std::make_shared<rt::Shape>(source, box);
}

inline std::shared_ptr<rt::Clip> clip() { return std::make_shared<rt::Clip>("Part", 1); }

// A stage with an empty root clip that the test fills.
struct FixtureStage {
    explicit FixtureStage(double width = 160, double height = 80) : stage(width, height) {
        stage.setRoot(std::make_shared<rt::Clip>("Root", 1));
    }
    rt::Clip& root() { return *stage.root(); }
    rt::Stage stage;
};

// An opaque picture of the stage over the stage ground, `deviceScale` pixels per stage unit.
class Offscreen {
public:
    Offscreen(const rt::Stage& stage, double deviceScale = 1)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(stage.width() * deviceScale),
                                              int(stage.height() * deviceScale))),
          deviceScale_(deviceScale) {}

    void draw(Renderer& renderer, const rt::Stage& stage) {
        ContextHandle cr(cairo_create(surface_.get()));
        cairo_set_source_rgb(cr.get(), kStageGround.r, kStageGround.g, kStageGround.b);
        cairo_paint(cr.get());
        cairo_scale(cr.get(), deviceScale_, deviceScale_);
        renderer.draw(cr.get(), stage);
        cairo_surface_flush(surface_.get());
    }

    // The pixel at device coordinates (x, y).
    Rgb at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_.get());
        const int stride = cairo_image_surface_get_stride(surface_.get());
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        return {int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
    }

private:
    SurfaceHandle surface_;
    double deviceScale_;
};

}  // namespace render::testing
