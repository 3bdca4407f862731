#include "render/band_plan.h"

#include <algorithm>
#include <thread>

namespace render {

namespace {
// Bands of at least this many rows, on this many threads at most.
constexpr int kRowsPerBand = 128;
constexpr int kMostBandThreads = 4;
}  // namespace

BandPlan bandPlan(int rows) {
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostBandThreads);
    const int bands = std::clamp(rows / kRowsPerBand, 1, threads);
    return {bands, bands};
}

bool paintsInPieces() { return false; }

}  // namespace render
