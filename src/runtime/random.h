// The program's random choices, from one generator seeded once at start, so that a run
// with the same seed makes the same choices.
#pragma once

#include <cstdint>

namespace rt {

void seedRandom(std::uint64_t seed);
// Uniform in [0, 1).
double randomUnit();
std::uint32_t randomBits();

}  // namespace rt
