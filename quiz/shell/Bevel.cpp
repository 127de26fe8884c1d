/*
 * Fills the panel with its face colour, then strokes the edges as two L-shaped paths whose colours
 * swap between raised and sunken.
 */
#include "shell/Bevel.h"

#include "shell/Colours.h"

void paintBevelled(kit::DrawingSurface& s, const RECT& client, COLORREF face, Bevel bevel) {
    int w = client.right;
    int h = client.bottom;
    COLORREF upperLeft = bevel == Bevel::Raised ? colour::white : colour::grey;
    COLORREF lowerRight = bevel == Bevel::Raised ? colour::grey : colour::white;

    // The pen matches the face, so the rectangle's own outline does not show.
    s.pushPen(kit::Pen(face));
    s.pushBrush(kit::Brush(face));
    s.rectangle(client);
    s.popBrush();
    s.popPen();

    s.pushPen(kit::Pen(upperLeft, 2));
    s.moveTo(0, h);
    s.lineTo(0, 0);
    s.lineTo(w, 0);
    s.popPen();

    // Drawn second, so this colour wins where the two paths meet.
    s.pushPen(kit::Pen(lowerRight, 2));
    s.moveTo(0, h);
    s.lineTo(w, h);
    s.lineTo(w, 0);
    s.popPen();
}
