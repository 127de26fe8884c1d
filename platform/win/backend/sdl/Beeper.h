// MessageBeep's sounds: a short tone whose pitch tells the kinds of beep apart, faded in and out
// so that it does not click. The audio device is opened at the first beep; when there is none
// (no sound server, SDL_AUDIODRIVER=dummy), beeps are silent and say nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

namespace win::sdl {

constexpr int kBeepMs = 120;

// The tone for a MessageBeep type (0, the MB_ICON values, or 0xFFFF), as signed 16-bit mono
// samples at `sampleRate`.
std::vector<std::int16_t> beepSamples(UINT type, int sampleRate);
int beepPitchHz(UINT type);

class Beeper {
public:
    Beeper() = default;
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;
    ~Beeper();

    void beep(UINT type);

private:
    bool open();

    bool tried_ = false;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when there is none
    int sampleRate_ = 0;
    void* alsa_ = nullptr;  // kept open so that its silenced reports stay silenced
};

}  // namespace win::sdl
