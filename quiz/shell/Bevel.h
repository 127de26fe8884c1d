// The panels of the button bar: a face filling the client area and a two-pixel edge round it.
// A raised panel (the bar) is white above and on the left and grey below and on the right; a
// sunken one (the status field, each button's cell) the other way round. The edges are drawn
// as two-pixel lines along the client area's edges, so half of each lies outside it.
#pragma once

#include "kit/DrawingSurface.h"

enum class Bevel { Raised, Sunken };

void paintBevelled(kit::DrawingSurface& s, const RECT& client, COLORREF face, Bevel bevel);
