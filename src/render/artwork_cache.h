// Artwork drawn from rasters: each piece is read once, painted once into an image surface
// for each pixel size it is shown at, and from then on that surface is what gets drawn.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/artwork.h"
#include "render/banded_painting.h"
#include "render/cairo_handles.h"
#include "render/prebuilt_raster.h"
#include "runtime/geometry.h"

namespace render {

class ArtworkCache {
public:
    // `folder` is where the sources named by shapes are found.
    explicit ArtworkCache(std::filesystem::path folder);
    ArtworkCache(const ArtworkCache&) = delete;
    ArtworkCache& operator=(const ArtworkCache&) = delete;

    // Marks the start of a frame. Rasters drawn in the current frame are never dropped.
    void beginFrame();

    // Draws `source` filling `box` of `cr`'s user space, faded by `alpha`. A source that
    // cannot be read or drawn is said on the trace once and draws nothing.
    void draw(cairo_t* cr, const std::string& source, const rt::Rect& box, double alpha);

    // Whether `source`, drawn into `box`, covers the point `at` of the same space: the pointer
    // reaches artwork where it is painted, not across the empty corners of its box.
    bool covers(const std::string& source, const rt::Rect& box, rt::Point at);

    // Whether drawing `source` into `box` of `cr`'s user space at full strength copies a
    // raster made already whose every pixel is opaque, over exactly the device pixels that
    // the box covers, all of them whole.
    bool coversOpaquely(cairo_t* cr, const std::string& source, const rt::Rect& box) const;

    // Whether `source` can be read and decoded; one that cannot is said on the trace once.
    bool usable(const std::string& source) { return !piece(source).broken; }

    // A raster that a coming frame will draw: `source` at `width` x `height` pixels.
    struct Wanted {
        std::string source;
        int width;
        int height;
        bool operator==(const Wanted&) const = default;
    };
    // Paints at once, on threads of their own, the wanted rasters that are not made yet, so
    // that a frame showing much new artwork (the first one above all) waits for the largest
    // piece rather than for all of them one after another. A large raster is painted in
    // bands side by side from the piece's one decoded drawing. A piece that cannot be read or
    // drawn is said on the trace once, as `draw` would.
    void prepare(const std::vector<Wanted>& wanted);

    // The pixel size of the raster that `draw` draws from to fill `box` of `cr`'s user space.
    static std::pair<int, int> rasterSize(cairo_t* cr, const rt::Rect& box);
    // Paints the wanted raster unless it is made already, as a frame would: a large one in
    // bands side by side, as `prepare` does, or, where the system paints in pieces between
    // frames (band_plan.h), a band and a run of operations at a time until `deadline`, going
    // on at the next call for it. Whether it painted.
    bool paintAhead(const Wanted& wanted, Deadline deadline);
    // Paints, as `paintAhead` does, the wanted rasters that are not made yet; whether all are
    // made: what a frame that is to wait for none of them has painted first.
    bool prepareUntil(const std::vector<Wanted>& wanted, Deadline deadline);

    // How many times a piece has been painted into a raster, over the cache's life.
    std::size_t rasterisations() const { return rasterisations_; }

private:
    struct Raster {
        int width;
        int height;
        SurfaceHandle surface;
        unsigned long lastFrame;
        bool opaque;  // every pixel fully covered, so it may be copied rather than blended
    };
    struct Piece {
        bool broken = false;               // the piece has proved unusable
        std::string bytes;                 // the file's, until they are decoded
        std::unique_ptr<Artwork> artwork;  // decoded when first painted from its vectors
        std::uint64_t digest = 0;          // of a drawing's file, which its prebuilt rasters carry
        std::vector<PrebuiltRaster> prebuilt;  // made from the file's bytes, at the sizes prebuilt
        std::size_t scalesRead = 0;        // of kPrebuiltScales, how many were looked for
        std::vector<Raster> rasters;
    };
    // The raster being painted in pieces: one at a time, begun anew for another.
    struct Underway {
        Wanted want;
        Piece* piece;
        SurfaceHandle surface;
        std::size_t prebuiltBands = 0;  // inflated so far, where it comes from a prebuilt raster
        std::unique_ptr<BandedPainting> painting;  // else painted from the vectors
    };

    // The piece read from its file, its vectors decoded unless a prebuilt raster stands in
    // for them.
    Piece& piece(const std::string& source);
    // The piece read from its file, nothing decoded yet.
    Piece& read(const std::string& source);
    // The piece's vectors, decoded now if they were not; null when they cannot be.
    const Artwork* decoded(Piece& piece, const std::string& source);
    void fail(Piece& piece, const std::string& source, const std::string& error);
    // Reads the piece's prebuilt raster of the next of kPrebuiltScales, if there is one.
    void readPrebuilt(Piece& piece, const std::string& source);
    // The piece's prebuilt raster of exactly this size, if it has one.
    const PrebuiltRaster* prebuiltOfSize(Piece& piece, const std::string& source, int width, int height);
    // Sets aside a prebuilt raster that did not inflate: the vectors are the artwork.
    static void setAside(Piece& piece, const PrebuiltRaster* prebuilt);
    void keep(Piece& piece, SurfaceHandle surface, int width, int height);
    Raster* raster(Piece& piece, const std::string& source, int width, int height);
    void dropUnusedRasters();
    bool made(const Piece& piece, const Wanted& wanted) const;
    // Paints the wanted raster in pieces until `deadline`; whether it is done, made or failed.
    bool paintInPieces(const Wanted& wanted, Deadline deadline);

    std::filesystem::path folder_;
    std::unordered_map<std::string, Piece> pieces_;
    std::optional<Underway> underway_;
    std::size_t rasterBytes_ = 0;
    std::size_t rasterisations_ = 0;
    unsigned long frame_ = 0;
};

}  // namespace render
