#!/usr/bin/env python3
"""Draws the level scenes' own sprites into content/sprites/level/ with the menu sprites' drawing
helpers: the car of the new-car popup (white, tinted with the car's paint) and the icons of the
failure reasons. Run it again after changing a shape:
    python3 tools/levelgen/level_sprites.py
"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "menusprites"))
import generate as draw  # noqa: E402

OUT = os.path.join(ROOT, "content", "sprites", "level")


def car_inside(w, h):
    body = draw.rounded_rect(w * 0.92, h * 0.34, h * 0.12)
    cabin = draw.rounded_rect(w * 0.5, h * 0.3, h * 0.1)

    def inside(x, y):
        in_body = body(x - w * 0.04, y - h * 0.42)
        in_cabin = cabin(x - w * 0.24, y - h * 0.16) and y < h * 0.5
        for cx in (w * 0.25, w * 0.75):
            d = math.hypot(x - cx, y - h * 0.76)
            if d <= h * 0.16:
                return d >= h * 0.07 or d <= h * 0.035
            if d <= h * 0.2 and in_body:
                return False
        return in_body or in_cabin

    return inside


def burst_inside(size):
    return draw.star_inside(size, points=8, inner=0.55)


def clock_inside(size):
    c = size / 2.0

    def inside(x, y):
        d = math.hypot(x - c, y - c)
        if size * 0.38 <= d <= size * 0.47:
            return True
        hand = abs(x - c) <= size * 0.04 and c - size * 0.3 <= y <= c
        other = abs(y - c) <= size * 0.04 and c <= x <= c + size * 0.22
        return hand or other

    return inside


def fuel_inside(size):
    can = draw.rounded_rect(size * 0.6, size * 0.72, size * 0.08)

    def inside(x, y):
        spout = size * 0.62 <= x <= size * 0.78 and size * 0.06 <= y <= size * 0.2
        hole = math.hypot(x - size * 0.5, y - size * 0.6) <= size * 0.12
        return (can(x - size * 0.18, y - size * 0.2) and not hole) or spout

    return inside


def flag_inside(size):
    def inside(x, y):
        pole = size * 0.16 <= x <= size * 0.24 and size * 0.06 <= y <= size * 0.94
        cloth = size * 0.24 <= x <= size * 0.86 and size * 0.1 <= y <= size * 0.52
        square = int((x - size * 0.24) / (size * 0.155)) + int((y - size * 0.1) / (size * 0.14))
        return pole or (cloth and square % 2 == 0)

    return inside


def main():
    os.makedirs(OUT, exist_ok=True)
    draw.HERE = OUT
    draw.write_png("car", 256, 128, draw.white(draw.coverage(256, 128, car_inside(256, 128), 3)))
    for name, shape in (("crash", burst_inside), ("clock", clock_inside), ("fuel", fuel_inside),
                        ("flag", flag_inside)):
        draw.write_png(name, 96, 96, draw.white(draw.coverage(96, 96, shape(96))))
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
