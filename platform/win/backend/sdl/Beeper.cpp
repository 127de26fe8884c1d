#include "backend/sdl/Beeper.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace win::sdl {

namespace {

constexpr int kFadeMs = 12;
constexpr double kLoudness = 0.3;

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports a missing sound card on standard error by itself, whoever asked; a beep on a
// machine without one is meant to be silent. SDL loads the same library, so turning its reports
// off here before SDL opens a device holds for SDL too. Returns the library's handle, if any.
void* silenceAlsaReports() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return nullptr;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(ignoreAlsaError);
    }
    return alsa;
}

}  // namespace

int beepPitchHz(UINT type) {
    switch (type) {
        case 0x0000: return 880;   // MB_OK
        case 0x0010: return 330;   // MB_ICONHAND: an error sounds low
        case 0x0020: return 660;   // MB_ICONQUESTION
        case 0x0030: return 1175;  // MB_ICONEXCLAMATION: a warning sounds high
        case 0x0040: return 784;   // MB_ICONASTERISK
        default: return 1000;      // 0xFFFF, the plain beep, and anything else
    }
}

std::vector<std::int16_t> beepSamples(UINT type, int sampleRate) {
    const int count = sampleRate * kBeepMs / 1000;
    const int fade = sampleRate * kFadeMs / 1000;
    const double step = 2 * std::numbers::pi * beepPitchHz(type) / sampleRate;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A raised-cosine ramp at each end starts and stops the wave at zero.
        double edge = std::min(i, count - 1 - i);
        double gain = edge >= fade ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge / fade);
        samples[i] =
            static_cast<std::int16_t>(std::lround(32767 * kLoudness * gain * std::sin(step * i)));
    }
    return samples;
}

Beeper::~Beeper() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (alsa_ != nullptr) dlclose(alsa_);
}

bool Beeper::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    alsa_ = silenceAlsaReports();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Beeper::beep(UINT type) {
    if (!open()) return;
    std::vector<std::int16_t> samples = beepSamples(type, sampleRate_);
    // A beep cuts short the one before it rather than queueing behind it.
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace win::sdl
