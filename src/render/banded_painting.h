// A raster painted a band of rows at a time, and each band a run of operations at a time
// (Painting), so that the work can stop at any deadline and go on later from where it
// stopped: what one thread does between frames. A band bounds what one operation costs, a
// large gradient's fill among them, to the band's rows.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "render/artwork.h"
#include "render/cairo_handles.h"

namespace render {

class BandedPainting {
public:
    // Begins painting the whole picture onto `cr`, whose user space is the target's pixels
    // (the band's offset applied); what it paints with must outlive the painting.
    using Begin = std::function<std::unique_ptr<Painting>(cairo_t* cr)>;

    // Paints into `target`, an image surface, in `bands` bands of rows.
    BandedPainting(cairo_surface_t* target, int bands, Begin begin);
    BandedPainting(const BandedPainting&) = delete;
    BandedPainting& operator=(const BandedPainting&) = delete;

    // Paints on until the target is painted, or cannot be, or `deadline` has passed; whether
    // it is done.
    bool paintUntil(Deadline deadline);
    // Once done: false, with the reason in `error`, when a band could not be painted.
    bool painted(std::string& error) const;

private:
    cairo_surface_t* target_;
    int bands_;
    Begin begin_;
    int band_ = 0;  // the band being painted
    // The band's part of the target and the painting on it, while one is under way; the
    // painting, which restores the context, is dropped before it.
    SurfaceHandle part_;
    ContextHandle cr_;
    std::unique_ptr<Painting> painting_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace render
