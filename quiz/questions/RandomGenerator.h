// The program's one pseudo-random generator, shared by every RandomOrder: a 32-bit linear
// congruential generator kept here rather than taken from the C library, so that one seed
// gives one sequence everywhere (headless runs with a fixed calendar time repeat exactly).
//
//     srand(seed):  state = seed
//     rand():       state = state * 22695477 + 1 (mod 2^32); result = bits 16 to 30 of state
//
// Drawn from the GUI thread only.
#pragma once

#include <cstdint>

namespace terlix {

constexpr int randMax = 32767;

void srand(std::uint16_t seed);
int rand();  // 0 to randMax

// The seed of a test started at that calendar time (seconds) and tick count (milliseconds):
// tests started within the same second get different seeds, and the same clocks the same one.
std::uint16_t testSeed(std::int64_t calendarSeconds, std::uint32_t tickMs);
// Seeds the generator for a test starting now, from the platform's clocks.
void seedTest();

}  // namespace terlix
