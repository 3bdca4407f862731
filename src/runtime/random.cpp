#include "runtime/random.h"

#include <random>

namespace rt {

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g(0);
    return g;
}
}  // namespace

void seedRandom(std::uint64_t seed) { generator().seed(seed); }

// The top 53 bits as a fraction: every value is a multiple of 2^-53, never 1.
double randomUnit() { return double(generator()() >> 11) * 0x1.0p-53; }

std::uint32_t randomBits() { return static_cast<std::uint32_t>(generator()() >> 32); }

}  // namespace rt
