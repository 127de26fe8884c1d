#!/usr/bin/env python3
"""Draws the installer's pictures, 16 colours each, from the quiz's map picture:

    tools/artgen/setupart.py quiz/resources/map.bmp setup/resources dist

writes setup/resources/logo.bmp (the main window's logo, 246 x 238), setup/resources/icon.bmp
(the installer's icon, 32 x 32) and dist/help-icon.bmp (the icon of the help item in the
program group, 32 x 32). The same map gives the same bytes on every run; only the standard
library and this folder's modules are used.
"""

import math
import os
import sys

import bmp4
from artgen import blank, outline_land, place, shrink_map, vertical_blend
from bmp4 import (AQUA, BLACK, BLUE, GREEN, GREY, LIME, MAGENTA, MAROON, NAVY, RED, SILVER,
                  WHITE, YELLOW)
from strokes import Mask, arc_points, draw_text, paint, text_width

LOGO_SIZE = (246, 238)
ICON_SIZE = 32


def fill_rect(picture, left, top, right, bottom, colour):
    for y in range(max(0, top), min(len(picture), bottom)):
        for x in range(max(0, left), min(len(picture[0]), right)):
            picture[y][x] = colour


def frame_rect(picture, left, top, right, bottom, colour):
    for x in range(left, right):
        picture[top][x] = colour
        picture[bottom - 1][x] = colour
    for y in range(top, bottom):
        picture[y][left] = colour
        picture[y][right - 1] = colour


def floppy(picture, left, top, size, cut=WHITE):
    """A 3.5-inch disk seen from the front: a navy body with a bevel, a silver shutter with its
    window at the top and a white label with ruled lines below."""
    right, bottom = left + size, top + size
    fill_rect(picture, left, top, right, bottom, NAVY)
    frame_rect(picture, left, top, right, bottom, BLACK)
    for i in range(1, 3):  # light edge above and left, dark below and right
        for x in range(left + i, right - i):
            picture[top + i][x] = BLUE
            picture[bottom - 1 - i][x] = BLACK
        for y in range(top + i, bottom - i):
            picture[y][left + i] = BLUE
            picture[y][right - 1 - i] = BLACK
    # The corner cut at the top right.
    for i in range(size // 10):
        for j in range(size // 10 - i):
            picture[top + i][right - 1 - j] = cut
    shutter_l, shutter_r = left + size * 26 // 100, left + size * 74 // 100
    shutter_b = top + size * 36 // 100
    fill_rect(picture, shutter_l, top, shutter_r, shutter_b, SILVER)
    frame_rect(picture, shutter_l, top, shutter_r, shutter_b, BLACK)
    for y in range(top + 1, shutter_b - 1):
        picture[y][shutter_r - 2] = GREY
    window_l = shutter_l + (shutter_r - shutter_l) * 55 // 100
    fill_rect(picture, window_l, top + size * 6 // 100, window_l + size * 10 // 100,
              shutter_b - size * 7 // 100, NAVY)
    label_l, label_r = left + size * 14 // 100, right - size * 14 // 100
    label_t, label_b = top + size * 46 // 100, bottom - size * 4 // 100
    fill_rect(picture, label_l, label_t, label_r, label_b, WHITE)
    frame_rect(picture, label_l, label_t, label_r, label_b, BLACK)
    for y in range(label_t + 4, label_b - 2, max(3, size // 12)):
        for x in range(label_l + 3, label_r - 3):
            picture[y][x] = SILVER
    return label_l, label_t, label_r, label_b


def stamp_map(picture, map_rows, left, top, width):
    """The states shrunk to `width` pixels, outlined, with their white sea left out."""
    small = shrink_map(map_rows, width / len(map_rows[0]))
    outline_land(small)
    place(picture, small, left, top, transparent=WHITE)
    return len(small)


def graticule(picture, top, bottom):
    """Dotted parallels of a conic map behind the states."""
    width = len(picture[0])
    apex_x, apex_y = width / 2, top - 260
    for radius in range(280, 520, 24):
        for step in range(1600):
            a = math.radians(-40 + 80 * step / 1600)
            ix = int(apex_x + radius * math.sin(a))
            iy = int(apex_y + radius * math.cos(a))
            if top <= iy < bottom and 0 <= ix < width and (ix + iy) % 3 == 0:
                picture[iy][ix] = SILVER
    for degrees in range(-35, 36, 7):
        a = math.radians(degrees)
        for radius in range(260, 560):
            ix = int(apex_x + radius * math.sin(a))
            iy = int(apex_y + radius * math.cos(a))
            if top <= iy < bottom and 0 <= ix < width and iy % 3 == 0:
                picture[iy][ix] = SILVER


def arrow(picture, points, colour, radius):
    """A thick curve along `points` ending in an arrow head."""
    width, height = len(picture[0]), len(picture)
    shaft = Mask(width, height)
    shaft.polyline(points, radius)
    (x1, y1), (x2, y2) = points[-2], points[-1]
    angle = math.atan2(y2 - y1, x2 - x1)
    head = 4.2 * radius
    tip = (x2 + math.cos(angle) * head * 0.9, y2 + math.sin(angle) * head * 0.9)
    left = (x2 + math.cos(angle + 2.2) * head, y2 + math.sin(angle + 2.2) * head)
    right = (x2 + math.cos(angle - 2.2) * head, y2 + math.sin(angle - 2.2) * head)
    shaft.polygon([tip, left, right])
    outline = Mask(width, height)
    outline.polyline(points, radius + 1.2)
    grow = 1.25
    outline.polygon([(x2 + (tip[0] - x2) * grow, y2 + (tip[1] - y2) * grow),
                     (x2 + (left[0] - x2) * grow, y2 + (left[1] - y2) * grow),
                     (x2 + (right[0] - x2) * grow, y2 + (right[1] - y2) * grow)])
    paint(picture, outline, BLACK)
    paint(picture, shaft, colour)


def title(picture, text, size, weight, baseline, colour, shadow=None, spacing=0.2):
    width, height = len(picture[0]), len(picture)
    x = (width - text_width(text, size, weight, spacing)) / 2
    if shadow is not None:
        mask = Mask(width, height)
        draw_text(mask, text, x + 2, baseline + 2, size, weight, spacing)
        paint(picture, mask, shadow)
    mask = Mask(width, height)
    draw_text(mask, text, x, baseline, size, weight, spacing)
    paint(picture, mask, colour)


def logo_picture(map_rows):
    width, height = LOGO_SIZE
    picture = blank(width, height, WHITE)
    band = 66
    vertical_blend(picture, 0, band, NAVY, BLUE)
    title(picture, "Vandomar", 19, 0.15, 36, WHITE, shadow=BLACK)
    title(picture, "Setup", 10, 0.15, 57, YELLOW, spacing=0.3)
    for x in range(width):
        picture[band][x] = YELLOW
        picture[band + 1][x] = BLACK

    graticule(picture, band + 2, height)
    map_height = stamp_map(picture, map_rows, 8, band + 10, width - 16)
    # A disk at the lower right, over the sea of the map, sends the program into the states.
    disk_size = 62
    disk_left, disk_top = width - disk_size - 10, height - disk_size - 10
    arrow(picture, [(disk_left + 8, disk_top + 20), (disk_left - 14, disk_top + 6),
                    (disk_left - 30, disk_top - 16), (disk_left - 38, disk_top - 40)], RED, 2.2)
    label = floppy(picture, disk_left, disk_top, disk_size)
    # The label carries a tiny green map of its own.
    label_w = label[2] - label[0] - 6
    small = shrink_map(map_rows, label_w / len(map_rows[0]))
    place(picture, small, label[0] + 3, label[1] + 3, transparent=WHITE)

    # The version in the lower left, below the insets.
    version = Mask(width, height)
    text = "Version 1.0"
    draw_text(version, text, 10, height - 9, 5.5, 0.14, 0.3)
    paint(picture, version, NAVY)
    frame_rect(picture, 0, 0, width, height, BLACK)
    assert map_height < height - band
    return picture


def disk_icon(map_rows):
    """The installer's icon: a disk with a green map of the states on its label."""
    n = ICON_SIZE
    picture = blank(n, n, MAGENTA)  # magenta is transparent in icons
    label = floppy(picture, 2, 2, 28, cut=MAGENTA)
    for y in range(label[1] + 1, label[3] - 1):
        for x in range(label[0] + 1, label[2] - 1):
            picture[y][x] = WHITE
    land = [row[40:640] for row in map_rows[20:330]]
    width = label[2] - label[0] - 2
    scale = width / len(land[0])
    for y in range(int(len(land) * scale)):
        for x in range(width):
            sx0, sx1 = int(x / scale), int((x + 1) / scale)
            sy0, sy1 = int(y / scale), int((y + 1) / scale)
            cells = [land[sy][sx] for sy in range(sy0, sy1) for sx in range(sx0, sx1)]
            py, px = label[1] + 2 + y, label[0] + 1 + x
            if sum(1 for c in cells if c != WHITE) * 2 > len(cells) and py < label[3] - 1:
                picture[py][px] = GREEN
    return picture


def help_icon():
    """The help item's icon: a closed blue book with a yellow question mark on its cover."""
    n = ICON_SIZE
    picture = blank(n, n, MAGENTA)
    # Pages seen from the side, then the cover over them.
    fill_rect(picture, 7, 4, 28, 29, WHITE)
    frame_rect(picture, 7, 4, 28, 29, BLACK)
    for y in range(6, 28, 2):
        picture[y][26] = SILVER
    fill_rect(picture, 4, 2, 25, 28, BLUE)
    frame_rect(picture, 4, 2, 25, 28, BLACK)
    for y in range(3, 27):
        picture[y][6] = NAVY
        picture[y][7] = NAVY
    fill_rect(picture, 5, 28, 26, 30, BLACK)
    def question_mark(mask, dx, dy):
        hook = arc_points(15.5 + dx, 10.5 + dy, 4.3, 4.0, 180, 450, step=10)
        mask.polyline(hook + [(15.5 + dx, 17.5 + dy)], 1.3)
        mask.capsule(15.5 + dx, 22.5 + dy, 15.5 + dx, 22.5 + dy, 1.5)

    mark = Mask(n, n)
    question_mark(mark, 0, 0)
    shadow = Mask(n, n)
    question_mark(shadow, 1, 1)
    paint(picture, shadow, NAVY)
    paint(picture, mark, YELLOW)
    return picture


def main(argv):
    if len(argv) != 4:
        print(f"usage: {argv[0]} MAP_BMP SETUP_RESOURCE_DIR DIST_DIR", file=sys.stderr)
        return 2
    map_path, resources, dist = argv[1:]
    try:
        map_rows, palette = bmp4.read(map_path)
    except (OSError, ValueError) as error:
        print(f"setupart: {error}", file=sys.stderr)
        return 1
    if palette != bmp4.PALETTE:
        print(f"setupart: {map_path} does not use the standard 16-colour palette", file=sys.stderr)
        return 1
    bmp4.write(os.path.join(resources, "logo.bmp"), logo_picture(map_rows))
    bmp4.write(os.path.join(resources, "icon.bmp"), disk_icon(map_rows))
    bmp4.write(os.path.join(dist, "help-icon.bmp"), help_icon())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
