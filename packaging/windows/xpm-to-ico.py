#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the program's icon as a Windows icon file holding it at several sizes: the XPM bitmap at
its own size (or blown up block by block to a whole multiple of it), and the sizes given with a
PNG file as that file draws them (the sizes drawn from the vector drawing, as in the Linux
theme). 32-bit bitmaps for the smaller sizes, PNG for 256 x 256 (which Windows takes only as PNG
inside an icon).

Usage: xpm-to-ico.py ICON.xpm OUT.ico SIZE[=FILE.png]...
"""
import re
import struct
import sys
import zlib


def read_xpm(path):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, ncolours, per_pixel = map(int, strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + ncolours]:
        key, fields = line[:per_pixel], line[per_pixel:].split()
        value = fields[fields.index("c") + 1]
        if value.lower() == "none":
            colours[key] = (0, 0, 0, 0)
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            colours[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
        else:
            sys.exit(f"{path}: colour {value!r} is not #RRGGBB or None")
    rows = strings[1 + ncolours:1 + ncolours + height]
    return width, height, [[colours[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
                           for row in rows]


def read_png(path):
    """The pixels of an 8-bit RGBA or RGB PNG without interlacing, as rsvg-convert writes it."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: not an 8-bit RGB or RGBA PNG without interlacing")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up, corner = previous[x], previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x:x + channels]) + ((255,) if channels == 3 else ())
                     for x in range(0, stride, channels)])
        previous = line
    return width, height, rows, data


def scaled(pixels, width, height, size):
    if size % width or size % height:
        sys.exit(f"{size} is no whole multiple of the icon's size")
    return [[pixels[y * height // size][x * width // size] for x in range(size)] for y in range(size)]


def bitmap(image, size):
    # BITMAPINFOHEADER with twice the height (the colour rows, then the AND mask), rows bottom-up.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(image) for (r, g, b, a) in row)
    mask_row = ((size + 31) // 32) * 4
    mask = b""
    for row in reversed(image):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def png(image, size):
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in image)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    width, height, pixels = read_xpm(sys.argv[1])
    images = []
    for argument in sys.argv[3:]:
        size_text, _, drawn = argument.partition("=")
        size = int(size_text)
        if drawn:
            png_width, png_height, image, data = read_png(drawn)
            if (png_width, png_height) != (size, size):
                sys.exit(f"{drawn} is {png_width} x {png_height}, not {size} x {size}")
            images.append((size, data if size >= 256 else bitmap(image, size)))
        else:
            image = scaled(pixels, width, height, size)
            images.append((size, (png if size >= 256 else bitmap)(image, size)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    open(sys.argv[2], "wb").write(out)


if __name__ == "__main__":
    main()
