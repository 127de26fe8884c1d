// The screen as the drawing layer presents it: size and logical density.
#pragma once

namespace gdi {

// Logical pixels per inch: 96, or the integer in WIN_DPI.
int logPixels();
// A length given at 96 dpi, at the current density.
int scaleForDpi(int at96);

}  // namespace gdi
