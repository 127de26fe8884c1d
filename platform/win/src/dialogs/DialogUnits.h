// Dialog units: a quarter of the dialog font's average character width across and an eighth of
// its height down, rounded to the nearest pixel. The system font's average is its
// tmAveCharWidth; a template's own font averages the letters of the alphabet, as Windows did.
#pragma once

#include "dialogs/DialogRecord.h"

namespace dialogs {

BaseUnits systemBaseUnits();
// The base units of a font; the system font's when it is 0.
BaseUnits baseUnitsOf(HFONT font);
// A dialog's own, or the system font's for a window that is no dialog.
BaseUnits dialogBaseUnits(HWND dialog);

int mulDiv(int value, int numerator, int denominator);  // rounded to the nearest
int toPixelsX(const BaseUnits& units, int dialogUnits);
int toPixelsY(const BaseUnits& units, int dialogUnits);
RECT toPixels(const BaseUnits& units, int x, int y, int cx, int cy);

}  // namespace dialogs
