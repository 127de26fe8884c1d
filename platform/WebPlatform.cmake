# The platform and the kit for the browser (included by CMakeLists.txt under emscripten): the
# `web` backend, no bus, no fontconfig, no folder notices, programs started as pages.
vandomar_component(NAME win LIBRARY
  FOLDERS win/src win/backend
  EXCLUDE "/win/src/bus/" "/win/src/system/(Exec|FolderListings)\\.cpp$" "/win/backend/sdl/"
          "/win/backend/headless/" "/win/backend/(OpenBackend|BackendModule)\\.cpp$"
          "/win/src/gdi/(FontconfigLibrary|FaceCache|SharedLibrary)\\.cpp$"
  # The sdl backend's conversions to and from UTF-8 know nothing of SDL: the clipboard uses them.
  SOURCES win/backend/sdl/Cp1252.cpp
  PUBLIC_INCLUDE win/include
  PRIVATE_INCLUDE win/src win
  PRIVATE_LINK Freetype::Freetype ZLIB::ZLIB
  DEFINITIONS VANDOMAR_TOOL_DIR="/vandomar")

vandomar_component(NAME win_main LIBRARY
  FOLDERS win/main
  PRIVATE_INCLUDE win/src win
  LINK win)

vandomar_component(NAME win_internal INTERFACE PUBLIC_INCLUDE win/src win)

vandomar_component(NAME kit LIBRARY
  FOLDERS kit/src
  PUBLIC_INCLUDE kit/include
  LINK win)
