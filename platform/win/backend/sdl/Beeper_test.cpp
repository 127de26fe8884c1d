#include "backend/sdl/Beeper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace win::sdl {
namespace {

int zeroCrossings(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    return crossings;
}

TEST(Beeper, ToneIsShortAndStartsAndEndsQuietly) {
    const int rate = 48000;
    std::vector<std::int16_t> samples = beepSamples(0, rate);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(rate * kBeepMs / 1000));
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(int{s}));
    EXPECT_GT(loudest, 8000);
    // Within the first and last millisecond the wave stays near silence.
    for (int i = 0; i < rate / 1000; ++i) {
        EXPECT_LT(std::abs(int{samples[i]}), loudest / 20) << i;
        EXPECT_LT(std::abs(int{samples[samples.size() - 1 - i]}), loudest / 20) << i;
    }
}

TEST(Beeper, EachKindOfBeepHasItsOwnPitch) {
    const UINT types[] = {0x0000, 0x0010, 0x0020, 0x0030, 0x0040, 0xFFFF};
    std::set<int> pitches;
    for (UINT type : types) {
        std::vector<std::int16_t> samples = beepSamples(type, 44100);
        int expectedCrossings = 2 * beepPitchHz(type) * kBeepMs / 1000;
        EXPECT_NEAR(zeroCrossings(samples), expectedCrossings, 3) << "type " << type;
        pitches.insert(beepPitchHz(type));
    }
    EXPECT_EQ(pitches.size(), std::size(types));
}

}  // namespace
}  // namespace win::sdl
