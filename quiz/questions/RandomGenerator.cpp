#include "questions/RandomGenerator.h"

namespace terlix {

namespace {

std::uint32_t state = 1;

}  // namespace

void srand(std::uint16_t seed) { state = seed; }

int rand() {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace terlix
