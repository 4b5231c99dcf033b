#!/usr/bin/python3
"""Draws the main menu's sprites into content/sprites/menu/ (standard library only).

The shapes are drawn in white or in their own colours; the menu tints the white ones. Run it
again after changing a shape: python3 tools/menusprites/generate.py
"""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "menu")


def write_png(name, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) in 0..255."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png)


def coverage(width, height, inside, samples=4):
    """Anti-aliased coverage 0..1 of a shape given by inside(x, y) in pixel units."""
    out = []
    step = 1.0 / samples
    for y in range(height):
        row = []
        for x in range(width):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                        hits += 1
            row.append(hits / (samples * samples))
        out.append(row)
    return out


def rounded_rect(width, height, radius):
    def inside(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

    return inside


def white(cov):
    return [[(255, 255, 255, int(round(c * 255))) for c in row] for row in cov]


def star_inside(size, points=5, inner=0.45):
    c = size / 2.0
    outer_r = size * 0.48
    inner_r = outer_r * inner
    verts = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        r = outer_r if i % 2 == 0 else inner_r
        verts.append((c + r * math.cos(angle), c + r * math.sin(angle) + size * 0.03))

    def inside(x, y):
        hit = False
        j = len(verts) - 1
        for i in range(len(verts)):
            xi, yi = verts[i]
            xj, yj = verts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def background(width=960, height=540):
    sky_top = (16, 22, 52)
    sky_mid = (74, 46, 104)
    horizon = (242, 128, 64)
    hills = (36, 24, 58)
    ramp = (20, 14, 34)
    road = (28, 26, 38)
    sun_c = (width * 0.68, height * 0.60)
    rows = []
    for y in range(height):
        t = y / (height - 1)
        if t < 0.55:
            base = mix(sky_top, sky_mid, t / 0.55)
        else:
            base = mix(sky_mid, horizon, min(1.0, (t - 0.55) / 0.2))
        row = []
        for x in range(width):
            r, g, b = base
            # The low sun's glow.
            d = math.hypot(x - sun_c[0], y - sun_c[1]) / (height * 0.45)
            glow = max(0.0, 1.0 - d) ** 2
            r = min(255, r + int(120 * glow))
            g = min(255, g + int(70 * glow))
            b = min(255, b + int(20 * glow))
            color = (r, g, b)
            # Rolling hills on the horizon.
            hill = height * 0.72 - 28 * math.sin(x / width * 7.0) - 14 * math.sin(x / width * 17.0 + 1)
            if y > hill:
                color = hills
            # A mega ramp on the left: a long rising deck on pillars.
            deck = height * 0.80 - (x / width) * height * 0.55
            if x < width * 0.55 and deck - 10 < y < deck + 6:
                color = ramp
            if x < width * 0.55 and y > deck and int(x) % 90 < 10:
                color = ramp
            # The road in front.
            if y > height * 0.86:
                color = road
                if abs(y - height * 0.93) < 2 and int(x) % 80 < 44:
                    color = (230, 200, 90)
            row.append(color + (255,))
        rows.append(row)
    write_png("background", width, height, rows)


def coin(size=96):
    cov = coverage(size, size, lambda x, y: (x - size / 2) ** 2 + (y - size / 2) ** 2 <= (size * 0.47) ** 2)
    inner = coverage(size, size, lambda x, y: (x - size / 2) ** 2 + (y - size / 2) ** 2 <= (size * 0.36) ** 2)
    mark = coverage(size, size, star_inside(size, inner=0.5))
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            rim = (214, 150, 22)
            face = (255, 204, 51)
            c = mix(rim, face, inner[y][x])
            c = mix(c, (235, 170, 30), mark[y][x] * 0.8 * inner[y][x])
            row.append(c + (int(round(cov[y][x] * 255)),))
        rows.append(row)
    write_png("coin", size, size, rows)


def gift(size=128):
    box = rounded_rect(size * 0.8, size * 0.55, 8)
    lid = rounded_rect(size * 0.9, size * 0.18, 6)

    def in_box(x, y):
        return box(x - size * 0.1, y - size * 0.4)

    def in_lid(x, y):
        return lid(x - size * 0.05, y - size * 0.26)

    def in_bow(x, y):
        for cx in (size * 0.38, size * 0.62):
            if ((x - cx) / (size * 0.13)) ** 2 + ((y - size * 0.2) / (size * 0.09)) ** 2 <= 1:
                return True
        return False

    cb = coverage(size, size, in_box)
    cl = coverage(size, size, in_lid)
    cw = coverage(size, size, in_bow)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            ribbon = abs(x - size / 2) < size * 0.07
            body = (220, 46, 70)
            top = (240, 70, 92)
            gold = (255, 206, 60)
            a = max(cb[y][x], cl[y][x], cw[y][x])
            if cw[y][x] > 0 and cl[y][x] == 0 and cb[y][x] == 0:
                c = gold
            elif cl[y][x] > 0:
                c = gold if ribbon else top
            else:
                c = gold if ribbon else body
            row.append(c + (int(round(a * 255)),))
        rows.append(row)
    write_png("gift", size, size, rows)


def gear(size=96):
    c = size / 2

    def inside(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        tooth = 0.5 + 0.5 * math.cos(angle * 8)
        outer = size * (0.36 + 0.10 * (1 if tooth > 0.5 else 0))
        return size * 0.15 < r <= outer

    write_png("gear", size, size, white(coverage(size, size, inside)))


def cross(size=64):
    c = size / 2
    half = size * 0.09

    def inside(x, y):
        dx, dy = x - c, y - c
        if max(abs(dx), abs(dy)) > size * 0.34:
            return False
        return abs(dx - dy) / math.sqrt(2) <= half or abs(dx + dy) / math.sqrt(2) <= half

    write_png("cross", size, size, white(coverage(size, size, inside)))


def power(size=64):
    c = size / 2

    def inside(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        ring = size * 0.22 <= r <= size * 0.31 and not (dy < 0 and abs(dx) < size * 0.14)
        bar = abs(dx) <= size * 0.045 and -size * 0.36 <= dy <= -size * 0.02
        return ring or bar

    write_png("power", size, size, white(coverage(size, size, inside)))


def heart(size=64):
    """The lives icon: the classic curve (x^2 + y^2 - 1)^3 = x^2 y^3, y up."""
    def inside(x, y):
        u = (x - size / 2) / (size * 0.38)
        v = (size * 0.56 - y) / (size * 0.38)
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0

    write_png("heart", size, size, white(coverage(size, size, inside)))


def helmet(name, shell, size=128):
    """A racer's helmet seen from the side: a round shell, a dark visor, a chin guard."""
    c = size / 2

    def in_shell(x, y):
        return ((x - c) / (size * 0.42)) ** 2 + ((y - size * 0.52) / (size * 0.40)) ** 2 <= 1

    def in_visor(x, y):
        return (x > c - size * 0.02 and size * 0.40 < y < size * 0.60
                and ((x - c) / (size * 0.44)) ** 2 + ((y - size * 0.52) / (size * 0.42)) ** 2 <= 1)

    def in_stripe(x, y):
        return abs(y - (size * 0.30 + (x - c) * 0.25)) < size * 0.05

    shell_cov = coverage(size, size, in_shell)
    visor_cov = coverage(size, size, in_visor)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            color = shell
            if in_stripe(x + 0.5, y + 0.5):
                color = (250, 250, 250)
            color = mix(color, (24, 30, 48), visor_cov[y][x])
            row.append(color + (int(round(shell_cov[y][x] * 255)),))
        rows.append(row)
    write_png(name, size, size, rows)


def main():
    background()
    write_png("button", 256, 96, white(coverage(256, 96, rounded_rect(256, 96, 30))))
    write_png("panel", 320, 240, white(coverage(320, 240, rounded_rect(320, 240, 26), samples=3)))
    write_png("pill", 192, 64, white(coverage(192, 64, rounded_rect(192, 64, 32))))
    write_png("circle", 96, 96, white(coverage(96, 96, lambda x, y: (x - 48) ** 2 + (y - 48) ** 2 <= 46 ** 2)))
    write_png("star", 96, 96, white(coverage(96, 96, star_inside(96))))
    coin()
    gift()
    gear()
    cross()
    power()
    heart()
    helmet("helmet_red", (214, 48, 49))
    helmet("helmet_blue", (41, 98, 255))
    helmet("helmet_green", (46, 160, 67))
    helmet("helmet_yellow", (245, 190, 30))


if __name__ == "__main__":
    main()
