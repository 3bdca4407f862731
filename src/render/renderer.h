// Draws a stage's display tree with cairo, back to front.
#pragma once

#include <cairo.h>

#include <chrono>
#include <filesystem>

#include "render/artwork_cache.h"
#include "render/colours.h"
#include "render/focus_ring.h"
#include "render/picture_rasters.h"
#include "runtime/display_object.h"
#include "runtime/stage.h"

namespace render {

class Renderer {
public:
    // `assetsFolder` is the folder that shapes' sources are relative to.
    // While it exists, the pointer reaches shapes only where their artwork is painted.
    // Loaders read picture files through the decoder of this layer from then on.
    explicit Renderer(std::filesystem::path assetsFolder);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the stage's root tree, then the program's own controls over it, then the ring
    // around the hit area of the button that has the keyboard's focus, into `cr`, whose
    // user space the caller has set to stage units. Nothing is drawn outside the stage's
    // rectangle.
    void draw(cairo_t* cr, const rt::Stage& stage);
    // The same over `ground` filling the stage's rectangle, which is left out where the first
    // thing the frame draws copies opaque pixels over every pixel of it, as the lesson's
    // paper does: a whole frame at full screen then writes its largest area once less.
    void drawOnGround(cairo_t* cr, const rt::Stage& stage, const Colour& ground);

    // Artwork (a source below the assets folder) drawn over the whole stage before the root;
    // empty for none.
    void setBackdrop(std::string source) { backdrop_ = std::move(source); }

    // Prepares, a piece at a time until `deadline`, what the coming frames are likely to
    // draw of the stage fitted into `width` x `height` pixels: the instances that clips would
    // create on the frames they may show next, made ahead (rt::Clip::makeAhead), and the faces of the buttons on screen that do not show now. Their artwork is painted
    // at the size it would show at and their texts are laid out and rasterised at their
    // device scale, so that the frame that shows them only copies pixels. Main thread,
    // between frames. Whether anything may be left to prepare.
    bool prepareAhead(const rt::Stage& stage, int width, int height, std::chrono::steady_clock::time_point deadline);

    // Paints until `deadline` the artwork that the stage's next frame, fitted into `width` x
    // `height` pixels, will draw and that is not painted at that size yet: a band and a run
    // of operations at a time where the system paints in pieces (band_plan.h), going on at
    // the next call; then lays out and rasterises its texts, one after another. Whether all
    // of it is ready, so that drawing the frame paints and lays out none of it.
    bool prepareFrame(const rt::Stage& stage, int width, int height, std::chrono::steady_clock::time_point deadline);

    // Whether pictures drawn in the last frame wait for rasters of the size they showed at,
    // and waiting for those rasters; a picture that is to be exact draws again after that.
    bool rastersPending() const { return pictures_.pending(); }
    void settleRasters() { pictures_.settle(); }

    const ArtworkCache& artwork() const { return artwork_; }
    const PictureRasters& pictures() const { return pictures_; }

private:
    // Where drawing lands without the effects: the device matrix and the device area that
    // may be drawn in.
    struct Settled {
        cairo_matrix_t matrix;
        rt::Rect clip;
    };

    void drawFrame(cairo_t* cr, const rt::Stage& stage, const Colour* ground);
    // Whether the first thing the frame draws, the backdrop or else the root's first child,
    // is artwork that copies opaque pixels over exactly the stage's rectangle of `cr`.
    bool stageCoveredOpaquely(cairo_t* cr, const rt::Stage& stage);
    // Has the artwork cache paint at once the rasters that this frame's shapes will want.
    void prepareArtwork(const rt::Stage& stage);
    // Those rasters, for the stage drawn under `toDevice`.
    std::vector<ArtworkCache::Wanted> wantedArtwork(const rt::Stage& stage, const rt::Matrix& toDevice) const;
    void drawObject(cairo_t* cr, const rt::DisplayObject& object, const Settled& parent);
    void drawBody(cairo_t* cr, const rt::DisplayObject& object, double alpha, const Settled& settled);
    void drawOwnContent(cairo_t* cr, const rt::DisplayObject& object, double alpha, const Settled& settled);
    void drawChildren(cairo_t* cr, const rt::DisplayObject& object, const Settled& settled);
    // A sheet's shadow and edge around `box` of the current user space.
    void drawSheetShadow(cairo_t* cr, const rt::Rect& box, double alpha) const;
    // Narrows the clip of `cr` to the box of what `object` and its descendants draw.
    void clipToDrawnArea(cairo_t* cr, const rt::DisplayObject& object) const;
    // The walk of prepareAhead below `object`, whose own content is prepared where it is
    // `ahead` of the frame; false once the deadline has passed.
    bool prepareBelow(cairo_t* cr, rt::DisplayObject& object, bool ahead,
                      std::chrono::steady_clock::time_point deadline);
    // The texts that the next frame shows of `object` and below, prepared until `deadline`;
    // false once it has passed.
    bool prepareTextsBelow(cairo_t* cr, const rt::DisplayObject& object, std::chrono::steady_clock::time_point deadline);

    ArtworkCache artwork_;
    PictureRasters pictures_;
    FocusRing focusRing_;
    std::string backdrop_;
    cairo_matrix_t stageToDevice_{};  // the caller's matrix when the frame began
};

}  // namespace render
