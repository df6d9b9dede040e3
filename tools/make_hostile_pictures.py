#!/usr/bin/env python3
"""Writes the outside pictures a player could put behind the board or among the cell pictures
that cost far more to read or paint than their size says, to try the program against:

    tools/make_hostile_pictures.py <folder>

Each is a lawful file: a PCX and a TGA read a byte at a time, GIFs of many large frames, a list
naming one such GIF sixteen times, and EMFs whose clip, pen or fonts make every operation
costly. Set one as the background or name it in a ".ani" list, start the program, and time the
first window and the keys."""

import os
import struct
import sys


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def i32(v):
    return struct.pack("<i", v)


# ---- PCX and TGA: bytes read one at a time -------------------------------------------------


def pcx(side):
    header = bytearray(128)
    header[0], header[1], header[2], header[3] = 10, 5, 1, 8
    header[8:10] = u16(side - 1)
    header[10:12] = u16(side - 1)
    header[65] = 1
    header[66:68] = u16(side)
    row = bytes((x * 7) % 0xC0 for x in range(side))  # literal bytes, no runs
    return bytes(header) + row * side + b"\x0c" + bytes(range(256)) * 3


def tga(side):
    header = bytearray(18)
    header[2] = 2
    header[12:14] = u16(side)
    header[14:16] = u16(side)
    header[16] = 24
    row = bytes((x * 5) % 256 for x in range(3 * side))
    return bytes(header) + row * side


# ---- GIF: frames of one colour, coded once and repeated -------------------------------------


def lzw_one_colour(pixels, min_bits=2):
    """The codes of `pixels` pixels of index 0, packed in sub-blocks."""
    clear, end = 1 << min_bits, (1 << min_bits) + 1
    out, buffer, used = bytearray(), 0, 0
    bits, nxt = min_bits + 1, clear + 2

    def put(code):
        nonlocal buffer, used
        buffer |= code << used
        used += bits
        while used >= 8:
            out.append(buffer & 0xFF)
            buffer >>= 8
            used -= 8

    put(clear)
    # A run of 0 is coded as strings one longer each time, as the table learns them.
    left, length = pixels, 1
    while left > 0:
        taken = min(length, left)
        put(0 if taken == 1 else clear + 1 + taken - 1)
        left -= taken
        if left > 0:
            nxt += 1
            if nxt > (1 << bits) and bits < 12:
                bits += 1
            length += 1
        if nxt >= 4095:
            put(clear)
            bits, nxt, length = min_bits + 1, clear + 2, 1
    put(end)
    if used:
        out.append(buffer & 0xFF)
    blocks = bytearray()
    for at in range(0, len(out), 255):
        part = out[at:at + 255]
        blocks += bytes([len(part)]) + part
    return bytes(blocks) + b"\x00"


def gif(side, frames):
    head = b"GIF89a" + u16(side) + u16(side) + bytes([0x80, 0, 0]) + b"\x00\x00\x00\xff\xff\xff"
    data = lzw_one_colour(side * side)
    frame = (b"!\xf9\x04\x00\x05\x00\x00\x00" + b"," + u16(0) + u16(0) + u16(side) + u16(side) + b"\x00"
             + b"\x02" + data)
    return head + frame * frames + b";"


# ---- EMF ------------------------------------------------------------------------------------


def record(kind, fields=b""):
    fields += b"\x00" * (-len(fields) % 4)
    return u32(kind) + u32(8 + len(fields)) + fields


def emf(side, records, handles=16):
    body = b"".join(records)
    end = u32(14) + u32(20) + u32(0) + u32(16) + u32(20)
    head = (u32(1) + u32(88) + i32(0) + i32(0) + i32(side - 1) + i32(side - 1) + i32(0) + i32(0)
            + i32(side * 2540 // 96 - 1) + i32(side * 2540 // 96 - 1) + u32(0x464D4520) + u32(0x10000)
            + u32(88 + len(body) + len(end)) + u32(0) + u16(handles) + u16(0) + u32(0) * 3
            + i32(960) + i32(960) + i32(254) + i32(254))
    return head + body + end


def polygon16(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return record(86, i32(min(xs)) + i32(min(ys)) + i32(max(xs)) + i32(max(ys)) + u32(len(points))
                  + b"".join(struct.pack("<hh", x, y) for x, y in points))


def polyline16(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return record(87, i32(min(xs)) + i32(min(ys)) + i32(max(xs)) + i32(max(ys)) + u32(len(points))
                  + b"".join(struct.pack("<hh", x, y) for x, y in points))


def solid_brush(slot, colour):
    return [record(39, u32(slot) + u32(0) + u32(colour) + u32(0)), record(37, u32(slot))]


def whole(side):
    return polygon16([(0, 0), (side, 0), (side, side), (0, side)])


def clip_zigzag(side=2000, vertices=2000):
    """One clip path of a zig-zag polygon across the picture, then one fill under it."""
    points = [(side * k // (vertices - 1), 0 if k % 2 else side - 1) for k in range(vertices)]
    return emf(side, [record(59), polygon16(points), record(60), record(67, u32(5))]
               + solid_brush(1, 0x0000FF) + [whole(side)])


def clip_columns(side=2000, fills=2000):
    """A clip of `side` one-pixel columns, every other pixel, then many fills under it."""
    rects = b"".join(i32(x) + i32(0) + i32(x + 1) + i32(side) for x in range(0, 2 * side, 2))
    count = side
    region = u32(32) + u32(1) + u32(count) + u32(16 * count) + i32(0) + i32(0) + i32(2 * side) + i32(side) + rects
    records = [record(75, u32(len(region)) + u32(5) + region)] + solid_brush(1, 0x00FF00)
    records += [polygon16([(k % side, 0), (side, 0), (side, side), (0, side)]) for k in range(fills)]
    return emf(side, records)


def fine_dashes(side=4000, lines=2000):
    """Lines of a 3-pixel geometric pen of sixteen 1-unit dashes."""
    pen = (u32(1) + u32(0) + u32(0) + u32(0) + u32(0) + u32(0x10000 | 7) + u32(3) + u32(0) + u32(0)
           + u32(0) + u32(16) + u32(1) * 16)
    records = [record(95, pen), record(37, u32(1))]
    records += [polyline16([(0, k % side), (side - 1, (k * 7) % side)]) for k in range(lines)]
    return emf(side, records)


def font_per_text(side=1000, texts=30000):
    """One-character texts, each after a font record of its own."""
    records = []
    face = "Arial".encode("utf-16-le").ljust(64, b"\x00")
    for k in range(texts):
        logfont = (i32(-(12 + k % 24)) + i32(0) + i32(0) + i32(0) + i32(400) + bytes([0, 0, 0, 0, 0, 0, 0, 0])
                   + face)
        records.append(record(82, u32(1) + logfont))
        records.append(record(37, u32(1)))
        x, y = (k * 37) % side, (k * 53) % side
        text = "A".encode("utf-16-le")
        emrtext = i32(x) + i32(y) + u32(1) + u32(76) + u32(0) + i32(0) + i32(0) + i32(0) + i32(0) + u32(0)
        records.append(record(84, i32(0) * 4 + u32(1) + struct.pack("<ff", 1, 1) + emrtext + text))
        records.append(record(40, u32(1)))
    return emf(side, records)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    files = {
        "big.pcx": pcx(2736),
        "big.tga": tga(1580),
        "Shuffle.gif": gif(1024, 4000),
        "frames400.gif": gif(512, 400),
        "clip_zigzag.emf": clip_zigzag(),
        "clip_columns.emf": clip_columns(),
        "fine_dashes.emf": fine_dashes(),
        "font_per_text.emf": font_per_text(),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    with open(os.path.join(folder, "Hostile.ani"), "w", newline="\r\n") as out:
        out.write("".join("1 frames400.gif\n" for _ in range(16)))
    for picture in ("big.pcx", "big.tga", "clip_zigzag.emf", "clip_columns.emf", "fine_dashes.emf",
                    "font_per_text.emf"):
        with open(os.path.join(folder, picture.replace(".", "_") + ".ani"), "w", newline="\r\n") as out:
            out.write("".join(f"1 {picture}\n" for _ in range(16)))


if __name__ == "__main__":
    main()
