#include "render/band_plan.h"

#include <algorithm>

namespace render {

namespace {
// A band of this many rows of a page takes a school tablet a few milliseconds.
constexpr int kRowsPerBand = 32;
}  // namespace

BandPlan bandPlan(int rows) { return {std::max(1, rows / kRowsPerBand), 1}; }

bool paintsInPieces() { return true; }

}  // namespace render
