// How a picture's raster is cut into bands of rows, one file per system: a system with
// threads paints all the bands of a raster side by side in one piece of background work; a
// page, whose background work runs between frames, paints a band a piece, so that no frame
// waits for a whole raster, and paints artwork that a frame is to show in pieces too.
#pragma once

namespace render {

struct BandPlan {
    int bands;     // how many bands the raster's rows are cut into
    int perPiece;  // how many of them one piece of background work paints
};

BandPlan bandPlan(int rows);

// Whether artwork painted ahead of the frame that shows it is painted in pieces that stop at
// a deadline, a band of bandPlan's rows at a time (a page), or at once on threads of its own.
bool paintsInPieces();

}  // namespace render
