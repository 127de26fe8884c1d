// The yardstick for the platform's start-up: the least a program can do to show a window of the
// quiz's client size through SDL, written to the window surface as the platform does. It opens
// the window, fills and shows one frame, reports when the frame was shown and exits.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-sdl: cannot open a display (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", 4, 24, 632, 452, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "bare-sdl: cannot open a window (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
    if (SDL_UpdateWindowSurface(window) != 0) {
        std::fprintf(stderr, "bare-sdl: cannot show the frame (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::fprintf(stderr, "first-frame-ns=%lld\n", static_cast<long long>(ns.count()));
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
