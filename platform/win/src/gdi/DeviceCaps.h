// The screen as the drawing layer presents it: size and logical density.
#pragma once

namespace gdi {

// Logical pixels per inch: 96, or the integer in WIN_DPI, read once: a display's density does
// not change under a running program, and every text drawn asks for it.
int logPixels();
// Reads WIN_DPI again, for tests that change it between cases.
void rereadDensityForTests();
// A length given at 96 dpi, at the current density.
int scaleForDpi(int at96);

}  // namespace gdi
