// The log behind gdi::paintedTexts: what text each window shows, for scripted runs.
#pragma once

#include <string>

#include "gdi/Region.h"
#include "win/types.h"

namespace gdi {

bool hasPaintedTexts(HWND hwnd);
// Drops the texts of `hwnd` that `covered` (client coordinates) paints over entirely.
void textsCovered(HWND hwnd, const Region& covered);
// Adds a text drawn at `full` (client coordinates) of which `shown` bounds the part inside the
// clip; nothing when none of it was shown (`shown` empty).
void recordPaintedText(HWND hwnd, std::string text, const RECT& full, const RECT& shown);

}  // namespace gdi
