#include "questions/RandomGenerator.h"

#include "win/user.h"

namespace terlix {

namespace {

std::uint32_t state = 1;

}  // namespace

void srand(std::uint16_t seed) { state = seed; }

// Within one second the tick counts of two starts differ by less than 1000, so their seeds
// differ too.
std::uint16_t testSeed(std::int64_t calendarSeconds, std::uint32_t tickMs) {
    std::uint64_t mixed = static_cast<std::uint64_t>(calendarSeconds) * 1000u + tickMs;
    return static_cast<std::uint16_t>(mixed & 0xFFFFu);
}

void seedTest() { srand(testSeed(GetCalendarTime(), GetTickCount())); }

int rand() {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace terlix
