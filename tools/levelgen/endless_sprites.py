#!/usr/bin/env python3
"""Draws the endless mode's game-over pictures into content/sprites/endless/ (standard library
only): the empty fuel can ("fuel") and the crash ("crash"). Run it again after changing a shape:
    python3 tools/levelgen/endless_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menusprites"))
from generate import coverage, rounded_rect, write_png  # noqa: E402

SIZE = 128


def paint(name, layers):
    """layers: (inside(x, y), (r, g, b)) from the bottom up."""
    pixels = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    for inside, (r, g, b) in layers:
        cov = coverage(SIZE, SIZE, inside)
        for y in range(SIZE):
            for x in range(SIZE):
                a = cov[y][x]
                if a <= 0:
                    continue
                pr, pg, pb, pa = pixels[y][x]
                alpha = a + pa / 255 * (1 - a)
                mix = lambda c, p: int((c * a + p * (pa / 255) * (1 - a)) / alpha) if alpha else 0
                pixels[y][x] = (mix(r, pr), mix(g, pg), mix(b, pb), int(alpha * 255))
    # The menu's writer puts files beside itself; name the path from there.
    write_png(os.path.join("..", "endless", name), SIZE, SIZE, pixels)


def shifted(inside, dx, dy):
    return lambda x, y: inside(x - dx, y - dy)


def fuel():
    body = shifted(rounded_rect(70, 88, 12), 26, 28)
    spout = lambda x, y: 74 <= x <= 100 and 14 <= y <= 26 and x - 74 <= (26 - y) * 3
    handle = shifted(rounded_rect(34, 16, 6), 34, 16)
    gauge = lambda x, y: 38 <= x <= 84 and 94 <= y <= 102
    empty = lambda x, y: 38 <= x <= 46 and 94 <= y <= 102
    return [(body, (229, 57, 53)), (spout, (120, 120, 120)), (handle, (183, 28, 28)),
            (gauge, (40, 40, 40)), (empty, (255, 235, 59))]


def crash():
    def star(x, y):
        dx, dy = x - 64, y - 64
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        return r <= 34 + 22 * abs(math.cos(4 * a))
    def cracks(x, y):
        dx, dy = x - 64, y - 64
        for k in range(6):
            a = k * math.pi / 3 + 0.3
            along = dx * math.cos(a) + dy * math.sin(a)
            across = -dx * math.sin(a) + dy * math.cos(a)
            if 0 < along < 60 and abs(across) < 2.2:
                return True
        return False
    return [(star, (255, 160, 0)), (lambda x, y: math.hypot(x - 64, y - 64) <= 26, (255, 235, 59)),
            (cracks, (60, 30, 10))]


if __name__ == "__main__":
    paint("fuel", fuel())
    paint("crash", crash())
