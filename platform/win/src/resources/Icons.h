// Icons: pictures with transparent pixels, from the program's resources or drawn by the system.
//
// An icon is loaded once per name and shared by everyone who loads it, as icons from
// resources always were; DestroyIcon leaves shared icons alone.
#pragma once

#include <memory>

#include "gdi/Surface.h"

namespace gdi {

// The system's own icons (IDI_HAND, IDI_EXCLAMATION, IDI_QUESTION, IDI_ASTERISK,
// IDI_APPLICATION), 32 x 32, with kTransparentPixel around them; null for another id.
std::unique_ptr<Surface> drawSystemIcon(unsigned id);

}  // namespace gdi
