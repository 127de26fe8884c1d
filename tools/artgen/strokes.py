"""Shapes drawn with a round pen on a supersampled mask, and a small geometric stroke font.

A Mask is a grid of booleans `scale` times finer than the picture it is meant for; paint()
puts it onto a picture, a pixel taking the colour where at least half of its cells are set, so
edges come out smooth without any colour but the one painted.
"""

import math


class Mask:
    def __init__(self, width, height, scale=4):
        self.width, self.height, self.scale = width, height, scale
        self.cells = [bytearray(width * scale) for _ in range(height * scale)]

    def capsule(self, x1, y1, x2, y2, radius):
        """Sets every cell within `radius` of the segment (picture coordinates)."""
        s = self.scale
        ax, ay, bx, by, r = x1 * s, y1 * s, x2 * s, y2 * s, radius * s
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        top = max(0, int(math.floor(min(ay, by) - r)))
        bottom = min(len(self.cells) - 1, int(math.ceil(max(ay, by) + r)))
        left = max(0, int(math.floor(min(ax, bx) - r)))
        right = min(self.width * s - 1, int(math.ceil(max(ax, bx) + r)))
        r2 = r * r
        for cy in range(top, bottom + 1):
            py = cy + 0.5
            row = self.cells[cy]
            for cx in range(left, right + 1):
                px = cx + 0.5
                t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
                qx, qy = ax + t * dx - px, ay + t * dy - py
                if qx * qx + qy * qy <= r2:
                    row[cx] = 1

    def polyline(self, points, radius):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            self.capsule(x1, y1, x2, y2, radius)
        if len(points) == 1:
            self.capsule(points[0][0], points[0][1], points[0][0], points[0][1], radius)

    def ellipse(self, cx, cy, rx, ry):
        """Sets every cell inside the ellipse (picture coordinates)."""
        s = self.scale
        for cyc in range(max(0, int((cy - ry) * s)), min(len(self.cells), int((cy + ry) * s) + 1)):
            py = (cyc + 0.5) / s - cy
            if abs(py) > ry:
                continue
            half = rx * math.sqrt(max(0.0, 1 - (py / ry) ** 2))
            a = max(0, int(math.ceil((cx - half) * s - 0.5)))
            b = min(self.width * s - 1, int(math.floor((cx + half) * s - 0.5)))
            row = self.cells[cyc]
            for cxc in range(a, b + 1):
                row[cxc] = 1

    def polygon(self, points):
        """Sets every cell inside the polygon (even-odd rule, picture coordinates)."""
        s = self.scale
        pts = [(x * s, y * s) for x, y in points]
        ys = [p[1] for p in pts]
        for cyc in range(max(0, int(min(ys))), min(len(self.cells), int(max(ys)) + 1)):
            py = cyc + 0.5
            crossings = []
            for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
                if (y1 <= py < y2) or (y2 <= py < y1):
                    crossings.append(x1 + (py - y1) * (x2 - x1) / (y2 - y1))
            crossings.sort()
            row = self.cells[cyc]
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for cxc in range(max(0, int(math.ceil(a - 0.5))), min(self.width * s, int(math.floor(b - 0.5)) + 1)):
                    row[cxc] = 1

    def covered(self, x, y):
        """The share of pixel (x, y)'s cells that are set."""
        s = self.scale
        n = 0
        for cy in range(y * s, y * s + s):
            n += sum(self.cells[cy][x * s:x * s + s])
        return n / (s * s)


def paint(picture, mask, colour, threshold=0.5):
    for y in range(mask.height):
        row = picture[y]
        for x in range(mask.width):
            if mask.covered(x, y) >= threshold:
                row[x] = colour


def arc_points(cx, cy, rx, ry, a0, a1, step=6):
    """Points along an elliptical arc from angle a0 to a1 (degrees, y up, either direction)."""
    n = max(2, int(abs(a1 - a0) / step) + 1)
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


# Glyphs in font units: baseline at 0, x-height 1, capitals and digits 1.42 high, ascenders
# 1.48, descenders to -0.5; y upwards. Each glyph is (ink width, strokes); a stroke is a list
# of points or ("dot", x, y).
def _glyphs():
    def arc(*a):
        return arc_points(*a)

    def line(x1, y1, x2, y2):
        return [(x1, y1), (x2, y2)]

    bowl = arc(0.45, 0.5, 0.45, 0.5, 0, 360)
    return {
        "a": (0.9, [bowl, line(0.9, 0, 0.9, 1)]),
        "d": (0.9, [bowl, line(0.9, 0, 0.9, 1.48)]),
        "e": (1.0, [arc(0.5, 0.5, 0.5, 0.5, 0, 318), line(0, 0.5, 1, 0.5)]),
        "g": (0.9, [bowl, line(0.9, 1, 0.9, -0.05) + arc(0.45, -0.05, 0.45, 0.42, 0, -165)[1:]]),
        "h": (0.8, [line(0, 0, 0, 1.48), arc(0.4, 0.6, 0.4, 0.4, 180, 0) + [(0.8, 0)]]),
        "i": (0.0, [line(0, 0, 0, 1), ("dot", 0, 1.36)]),
        "m": (1.4, [line(0, 0, 0, 1), arc(0.35, 0.65, 0.35, 0.35, 180, 0) + [(0.7, 0)],
                    arc(1.05, 0.65, 0.35, 0.35, 180, 0) + [(1.4, 0)]]),
        "n": (0.8, [line(0, 0, 0, 1), arc(0.4, 0.6, 0.4, 0.4, 180, 0) + [(0.8, 0)]]),
        "o": (1.0, [arc(0.5, 0.5, 0.5, 0.5, 0, 360)]),
        "p": (0.9, [bowl, line(0, -0.5, 0, 1)]),
        "r": (0.55, [line(0, 0, 0, 1), arc(0.45, 0.55, 0.45, 0.45, 180, 80)]),
        "s": (0.8, [arc(0.4, 0.75, 0.38, 0.25, 25, 270) + arc(0.4, 0.25, 0.4, 0.25, 90, -155)[1:]]),
        "t": (0.6, [line(0.22, 1.35, 0.22, 0.22) + arc(0.47, 0.22, 0.25, 0.22, 180, 300)[1:],
                    line(0, 1, 0.6, 1)]),
        "u": (0.8, [[(0, 1)] + arc(0.4, 0.4, 0.4, 0.4, 180, 360) + [(0.8, 1)], line(0.8, 1, 0.8, 0)]),
        "y": (0.9, [line(0, 1, 0.45, 0), line(0.9, 1, 0.22, -0.5)]),
        "G": (1.4, [arc(0.7, 0.71, 0.7, 0.71, 42, 360), line(1.4, 0.71, 0.8, 0.71)]),
        "S": (0.95, [arc(0.47, 1.07, 0.44, 0.35, 28, 270) + arc(0.47, 0.36, 0.48, 0.36, 90, -152)[1:]]),
        "U": (1.0, [[(0, 1.42)] + arc(0.5, 0.5, 0.5, 0.5, 180, 360) + [(1, 1.42)]]),
        "V": (1.2, [[(0, 1.42), (0.6, 0), (1.2, 1.42)]]),
        "0": (0.9, [arc(0.45, 0.71, 0.45, 0.71, 0, 360)]),
        "1": (0.45, [[(0, 1.1), (0.45, 1.42), (0.45, 0)]]),
        ".": (0.0, [("dot", 0, 0)]),
        " ": (0.3, []),
    }


GLYPHS = _glyphs()
KERNING = {("V", "a"): -0.22, ("V", "e"): -0.2}


def text_width(text, size, weight, spacing=0.2):
    """Width in pixels of `text` set with x-height `size` and pen radius `weight` (font units)."""
    units = 0.0
    for i, ch in enumerate(text):
        width, _ = GLYPHS[ch]
        units += width + 2 * weight + spacing
        if i + 1 < len(text):
            units += KERNING.get((ch, text[i + 1]), 0.0)
    return (units - spacing) * size


def draw_text(mask, text, x, baseline, size, weight, spacing=0.2, slant=0.0):
    """Draws `text` with its left ink edge at x and its baseline at `baseline` (pixels)."""
    pen = x + weight * size
    for i, ch in enumerate(text):
        width, strokes = GLYPHS[ch]
        for stroke in strokes:
            if stroke and stroke[0] == "dot":
                _, gx, gy = stroke
                px, py = pen + (gx + slant * gy) * size, baseline - gy * size
                mask.capsule(px, py, px, py, weight * size * 1.25)
                continue
            points = [(pen + (gx + slant * gy) * size, baseline - gy * size) for gx, gy in stroke]
            mask.polyline(points, weight * size)
        pen += (width + 2 * weight + spacing) * size
        if i + 1 < len(text):
            pen += KERNING.get((ch, text[i + 1]), 0.0) * size
