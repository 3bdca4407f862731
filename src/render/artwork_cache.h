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

    // Whether `source` can be read and decoded; one that cannot is said on the trace once.
    bool usable(const std::string& source) { return !piece(source).broken; }

    // A raster that a coming frame will draw: `source` at `width` x `height` pixels.
    struct Wanted {
        std::string source;
        int width;
        int height;
    };
    // Paints at once, on threads of their own, the wanted rasters that are not made yet, so
    // that a frame showing much new artwork (the first one above all) waits for the largest
    // piece rather than for all of them one after another. A large raster is painted in
    // bands, each from a copy of the artwork decoded by its own thread. A piece that cannot
    // be read or drawn is said on the trace once, as `draw` would.
    void prepare(const std::vector<Wanted>& wanted);

    // How many times a piece has been painted into a raster, over the cache's life.
    std::size_t rasterisations() const { return rasterisations_; }

    // Whether a frame painted ahead (`prepare`) may show a piece that has no raster of the
    // size it wants yet from the piece's prebuilt raster, resampled to that size, while the
    // exact raster is painted from the vectors in the background; that one takes the
    // stand-in's place once it is done, delivered with the background work. A window allows
    // it, so that its first frame at a screen's size does not wait for the vectors; the
    // driver's frames and shots are always drawn exactly.
    void setStandIns(bool allowed) { standIns_ = allowed; }
    // How many times the pixels that `source` draws have changed at a size already drawn:
    // a stand-in replaced by its exact raster. Part of what decides a shape's pixels.
    std::uint64_t revision(const std::string& source) const;

private:
    struct Raster {
        int width;
        int height;
        SurfaceHandle surface;
        unsigned long lastFrame;
        bool opaque;  // every pixel fully covered, so it may be copied rather than blended
        bool standIn;  // resampled from the prebuilt raster until the exact one is painted
    };
    struct Piece {
        bool broken = false;               // the piece has proved unusable
        std::string bytes;                 // the file's, from which each painting thread decodes
        std::unique_ptr<Artwork> artwork;  // decoded when first painted from its vectors
        std::optional<PrebuiltRaster> prebuilt;  // made from these very bytes
        std::vector<Raster> rasters;
        std::vector<std::pair<int, int>> painting;  // sizes being painted in the background
        std::uint64_t revision = 0;
    };

    // The piece read from its file, its vectors decoded unless a prebuilt raster stands in
    // for them.
    Piece& piece(const std::string& source);
    // The piece read from its file, nothing decoded yet.
    Piece& read(const std::string& source);
    // The piece's vectors, decoded now if they were not; null when they cannot be.
    const Artwork* decoded(Piece& piece, const std::string& source);
    void fail(Piece& piece, const std::string& source, const std::string& error);
    void keep(Piece& piece, SurfaceHandle surface, int width, int height, bool standIn = false);
    // Paints the wanted rasters from their vectors on a few threads of their own.
    void paintInBackground(const std::vector<Wanted>& wanted);
    // Main thread: an exact raster painted in the background takes its stand-in's place.
    void takeIn(const std::string& source, int width, int height, SurfaceHandle surface, const std::string& error);
    Raster* raster(Piece& piece, const std::string& source, int width, int height);
    void dropUnusedRasters();

    std::filesystem::path folder_;
    std::unordered_map<std::string, Piece> pieces_;
    std::size_t rasterBytes_ = 0;
    std::size_t rasterisations_ = 0;
    unsigned long frame_ = 0;
    bool standIns_ = false;
    // What background work finds the cache by: gone with the cache, so that work done after
    // it is dropped.
    std::shared_ptr<ArtworkCache*> self_;
};

}  // namespace render
