#!/usr/bin/env python3
"""Reads a window dump of xwd (ZPixmap, 24 or 32 bits a pixel) and writes it as a PNG, or answers
questions about its pixels, so the desktop scripts can look at a window without an image library.

  WindowImage.py png DUMP OUT.png          the dump as a PNG
  WindowImage.py run-at DUMP X Y RGB       the start and length of the run of pixels of the colour
                                           RGB (hex, "ffffff") on row Y that holds pixel X, printed
                                           "START LENGTH" ("X 0" when that pixel has another colour)
  WindowImage.py colour-at DUMP X Y        the colour of pixel X on row Y, hex ("ffffff")
"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    ncolors = header[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise SystemExit("unsupported dump: format %d, %d bits a pixel" % (pixmap_format, bits_per_pixel))
    start = header_size + ncolors * 12
    step = bits_per_pixel // 8
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = bytearray()
        for x in range(width):
            pixel = line[x * step:x * step + step]
            # Least significant byte first: blue, green, red.
            b, g, r = (pixel[0], pixel[1], pixel[2]) if byte_order == 0 else (pixel[-1], pixel[-2], pixel[-3])
            row += bytes((r, g, b))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def run_at(rows, x, y, colour):
    wanted = bytes.fromhex(colour)
    row = rows[y]
    width = len(row) // 3

    def same(i):
        return 0 <= i < width and row[3 * i:3 * i + 3] == wanted

    if not same(x):
        return x, 0
    start, end = x, x
    while same(start - 1):
        start -= 1
    while same(end + 1):
        end += 1
    return start, end - start + 1


def main(argv):
    if len(argv) == 4 and argv[1] == "png":
        width, height, rows = read_xwd(argv[2])
        write_png(argv[3], width, height, rows)
    elif len(argv) == 6 and argv[1] == "run-at":
        width, height, rows = read_xwd(argv[2])
        start, length = run_at(rows, int(argv[3]), int(argv[4]), argv[5])
        print(start, length)
    elif len(argv) == 5 and argv[1] == "colour-at":
        width, height, rows = read_xwd(argv[2])
        x = int(argv[3])
        print(rows[int(argv[4])][3 * x:3 * x + 3].hex())
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
