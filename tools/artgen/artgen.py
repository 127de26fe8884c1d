#!/usr/bin/env python3
"""Draws the quiz's icon (32 x 32) and About picture (500 x 330), 16 colours each, from the
map picture:

    tools/artgen/artgen.py quiz/resources

reads quiz/resources/map.bmp and writes quiz/resources/icon.bmp and quiz/resources/about.bmp.
The same map gives the same bytes on every run; only the standard library is used.
"""

import math
import os
import sys

import bmp4
from bmp4 import BLACK, BLUE, GREEN, LIME, MAGENTA, NAVY, RED, SILVER, WHITE, YELLOW, AQUA, GREY
from strokes import Mask, draw_text, paint, text_width

ABOUT_SIZE = (500, 330)
ICON_SIZE = 32
TITLE = "Vandomar"
SUBTITLE = "United States Geography"
VERSION = "Version 1.0"

# 4 x 4 ordered dither thresholds, 0..15.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def blank(width, height, colour):
    return [[colour] * width for _ in range(height)]


def vertical_blend(picture, top, bottom, upper, lower):
    """Rows top..bottom-1 go from colour `upper` to `lower`, dithered."""
    for y in range(top, bottom):
        level = (y - top) * 16 // max(1, bottom - top - 1)
        for x in range(len(picture[0])):
            picture[y][x] = lower if BAYER[y % 4][x % 4] < level else upper


def shrink_map(source, factor):
    """The map at `factor` of its size: each pixel takes what dominates its block of the
    source, borders and lakes first so that they survive the shrinking."""
    height = int(len(source) * factor)
    width = int(len(source[0]) * factor)
    out = blank(width, height, WHITE)
    for y in range(height):
        y0, y1 = int(y / factor), max(int(y / factor) + 1, int((y + 1) / factor))
        for x in range(width):
            x0, x1 = int(x / factor), max(int(x / factor) + 1, int((x + 1) / factor))
            counts = {}
            for sy in range(y0, y1):
                for sx in range(x0, x1):
                    c = source[sy][sx]
                    counts[c] = counts.get(c, 0) + 1
            total = (y1 - y0) * (x1 - x0)
            land = counts.get(GREEN, 0)
            water = counts.get(BLUE, 0)
            border = counts.get(BLACK, 0)
            if counts.get(WHITE, 0) * 2 > total:
                out[y][x] = WHITE if land + water < total / 3 else GREEN
            elif water * 5 >= total * 2:
                out[y][x] = BLUE
            elif border * 3 >= total and land:
                out[y][x] = BLACK
            else:
                out[y][x] = GREEN
    return out


def outline_land(picture):
    """A black coastline: every white pixel next to land or water becomes black."""
    height, width = len(picture), len(picture[0])
    edge = []
    for y in range(height):
        for x in range(width):
            if picture[y][x] != WHITE:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < width and 0 <= ny < height and picture[ny][nx] in (GREEN, BLUE):
                    edge.append((x, y))
                    break
    for x, y in edge:
        picture[y][x] = BLACK


def place(picture, part, left, top, transparent=None):
    """Copies `part` with its top-left corner at (left, top), cut at the picture's edges."""
    for y, row in enumerate(part):
        if not 0 <= top + y < len(picture):
            continue
        for x, c in enumerate(row):
            if c != transparent and 0 <= left + x < len(picture[0]):
                picture[top + y][left + x] = c


def graticule(picture, top):
    """Dotted parallels and meridians of a conic map behind the states, as on an atlas page."""
    width, height = len(picture[0]), len(picture)
    apex_x, apex_y = width / 2, top - 420
    for radius in range(470, 700, 38):
        for step in range(0, 2400):
            a = math.radians(-32 + 64 * step / 2400)
            x = apex_x + radius * math.sin(a)
            y = apex_y + radius * math.cos(a)
            ix, iy = int(x), int(y)
            if top <= iy < height and 0 <= ix < width and (ix + iy) % 3 == 0:
                picture[iy][ix] = SILVER
    for degrees in range(-30, 31, 6):
        a = math.radians(degrees)
        for radius in range(430, 760):
            ix = int(apex_x + radius * math.sin(a))
            iy = int(apex_y + radius * math.cos(a))
            if top <= iy < height and 0 <= ix < width and iy % 3 == 0:
                picture[iy][ix] = SILVER


def compass(picture, cx, cy, radius):
    """A compass rose: a four-pointed star, north in red, on a thin ring."""
    ring = Mask(ABOUT_SIZE[0], ABOUT_SIZE[1])
    points = []
    for i in range(65):
        a = 2 * math.pi * i / 64
        points.append((cx + radius * 0.72 * math.cos(a), cy + radius * 0.72 * math.sin(a)))
    ring.polyline(points, 0.6)
    paint(picture, ring, NAVY)
    narrow = radius * 0.2
    for angle, colour in ((90, RED), (270, NAVY), (0, NAVY), (180, NAVY)):
        a = math.radians(angle)
        tip = (cx + radius * math.cos(a), cy - radius * math.sin(a))
        left = (cx + narrow * math.cos(a + math.pi / 2), cy - narrow * math.sin(a + math.pi / 2))
        right = (cx + narrow * math.cos(a - math.pi / 2), cy - narrow * math.sin(a - math.pi / 2))
        point = Mask(ABOUT_SIZE[0], ABOUT_SIZE[1])
        point.polygon([tip, left, (cx, cy), right])
        paint(picture, point, colour)
    north = Mask(ABOUT_SIZE[0], ABOUT_SIZE[1])
    # An N above the rose.
    size = radius * 0.32
    x, y = cx - size * 0.45, cy - radius - 5
    north.polyline([(x, y), (x, y - size * 1.3), (x + size * 0.9, y), (x + size * 0.9, y - size * 1.3)], 1.0)
    paint(picture, north, NAVY)


def about_picture(map_rows):
    width, height = ABOUT_SIZE
    picture = blank(width, height, WHITE)
    band = 108
    vertical_blend(picture, 0, band, NAVY, BLUE)

    title_size = 36
    title_weight = 0.14
    x = (width - text_width(TITLE, title_size, title_weight)) / 2
    shadow = Mask(width, height)
    draw_text(shadow, TITLE, x + 3, 68 + 3, title_size, title_weight)
    paint(picture, shadow, BLACK)
    title = Mask(width, height)
    draw_text(title, TITLE, x, 68, title_size, title_weight)
    paint(picture, title, WHITE)

    sub_size = 10.5
    sub_weight = 0.13
    sub = Mask(width, height)
    draw_text(sub, SUBTITLE, (width - text_width(SUBTITLE, sub_size, sub_weight, 0.25)) / 2, 96,
              sub_size, sub_weight, 0.25)
    paint(picture, sub, YELLOW)
    for x in range(width):
        picture[band][x] = YELLOW
        picture[band + 1][x] = BLACK

    graticule(picture, band + 2)
    small = shrink_map(map_rows, 0.5)
    outline_land(small)
    place(picture, small, (width - len(small[0])) // 2, band + 6, transparent=WHITE)

    compass(picture, 52, 265, 26)

    version_size = 8
    version_weight = 0.13
    version = Mask(width, height)
    draw_text(version, VERSION, width - 12 - text_width(VERSION, version_size, version_weight, 0.25),
              height - 14, version_size, version_weight, 0.25)
    paint(picture, version, NAVY)
    return picture


def icon_picture(map_rows):
    """A globe: the states in green on a blue sphere, lit from the upper left."""
    n = ICON_SIZE
    picture = blank(n, n, MAGENTA)  # magenta is transparent in icons
    centre, radius = 15.5, 15.2
    disc = Mask(n, n)
    disc.ellipse(centre + 0.5, centre + 0.5, radius, radius)
    paint(picture, disc, BLACK)
    sea = Mask(n, n)
    sea.ellipse(centre + 0.5, centre + 0.5, radius - 1.2, radius - 1.2)
    paint(picture, sea, BLUE)
    shade = Mask(n, n)
    shade.ellipse(centre + 0.5, centre + 0.5, radius - 1.2, radius - 1.2)
    light = Mask(n, n)
    light.ellipse(centre - 2.5, centre - 2.5, radius - 1.0, radius - 1.0)
    for y in range(n):
        for x in range(n):
            if shade.covered(x, y) >= 0.5 and light.covered(x, y) < 0.5:
                picture[y][x] = NAVY

    # The lower 48 states, shrunk onto the middle of the sphere.
    land = [row[40:640] for row in map_rows[20:330]]
    scale = 24 / len(land[0])
    left, top = 4, 10
    for y in range(int(len(land) * scale)):
        for x in range(int(len(land[0]) * scale)):
            sx0, sx1 = int(x / scale), int((x + 1) / scale)
            sy0, sy1 = int(y / scale), int((y + 1) / scale)
            cells = [land[sy][sx] for sy in range(sy0, sy1) for sx in range(sx0, sx1)]
            if sum(1 for c in cells if c != WHITE) * 2 > len(cells):
                px, py = left + x, top + y
                if picture[py][px] in (BLUE, NAVY):
                    picture[py][px] = LIME if picture[py][px] == BLUE else GREEN
    # A glint of light on the upper left.
    for x, y in ((9, 5), (10, 5), (7, 6), (8, 6), (6, 7)):
        picture[y][x] = AQUA
    picture[6][9] = WHITE
    return picture


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} RESOURCE_DIR", file=sys.stderr)
        return 2
    folder = argv[1]
    try:
        map_rows, palette = bmp4.read(os.path.join(folder, "map.bmp"))
    except (OSError, ValueError) as error:
        print(f"artgen: {error}", file=sys.stderr)
        return 1
    if palette != bmp4.PALETTE:
        print("artgen: map.bmp does not use the standard 16-colour palette", file=sys.stderr)
        return 1
    bmp4.write(os.path.join(folder, "about.bmp"), about_picture(map_rows))
    bmp4.write(os.path.join(folder, "icon.bmp"), icon_picture(map_rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
