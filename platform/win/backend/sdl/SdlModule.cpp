// The entry point of the sdl backend's module: the platform opens this shared object only when a
// program is to show real windows, so that a headless run never loads SDL and the many
// libraries it brings (audio, wayland, X).
#include <string>
#include <type_traits>

#include "backend/BackendModule.h"
#include "backend/sdl/SdlBackend.h"

extern "C" __attribute__((visibility("default"))) win::Backend* vandomar_create_sdl_backend(
    std::string* error) {
    return createSdlBackend(*error).release();
}

static_assert(std::is_same_v<decltype(&vandomar_create_sdl_backend), win::CreateBackendEntry>);
