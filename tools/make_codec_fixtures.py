#!/usr/bin/env python3
"""Writes the picture and Base64 fixtures of tests/foundation/codecs/fixtures.

Every picture is written by an independent tool (Pillow, ImageMagick, or the
small PNG writer below on top of zlib, whose files Pillow must read back to the
intended pixels). Next to each picture goes what Pillow reads from it:
  NAME.bgra  u32 width, u32 height, then width*height pixels of B, G, R, A
  NAME.idx   u32 width, u32 height, width*height indices, 256 x (B, G, R, 0)
manifest.txt lists each picture with its format and what the decoders must do
("yes": decode to the expectation, "no": refuse, "-": not applicable).

Run: PYENV_VERSION=system python3 tools/make_codec_fixtures.py
"""
import base64
import os
import struct
import subprocess
import tempfile
import zlib

from PIL import Image

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                   "foundation", "codecs", "fixtures")
W, H = 13, 7  # odd width on purpose: row padding and packed samples
manifest = []


def rgb_at(x, y):
    return ((x * 37 + y * 11) % 256, (y * 53 + 7) % 256, (x * y * 29 + 90) % 256)


def rgba_at(x, y):
    r, g, b = rgb_at(x, y)
    return (r, g, b, (x * 19 + y * 41) % 256)


def palette_colours(n):
    return [((i * 71) % 256, (i * 23 + 40) % 256, (255 - i * 13) % 256) for i in range(n)]


def index_at(x, y, n):
    return (x + y * 3) % n


def path(name):
    return os.path.join(OUT, name)


def le32(v):
    return struct.pack("<I", v)


def write_bgra(name, im):
    rgba = im.convert("RGBA")
    data = bytearray(le32(rgba.width) + le32(rgba.height))
    for r, g, b, a in rgba.getdata():
        data += bytes((b, g, r, a))
    with open(path(name + ".bgra"), "wb") as f:
        f.write(data)


def write_idx(name, im, colours, table=None):
    """table: the file's own 4-byte entries, checked against Pillow's palette."""
    data = bytearray(le32(im.width) + le32(im.height)) + bytes(im.getdata())
    pal = im.getpalette() or []
    for i in range(256):
        if i < colours:
            r, g, b = pal[3 * i:3 * i + 3]
            entry = bytes((b, g, r, 0))
            if table is not None:
                assert table[4 * i:4 * i + 3] == entry[:3], name
                entry = table[4 * i:4 * i + 4]
            data += entry
        else:
            data += bytes(4)
    with open(path(name + ".idx"), "wb") as f:
        f.write(data)


def add(name, fmt, rgba, indexed, alpha):
    manifest.append(f"{name} {fmt} {rgba} {indexed} {alpha}")


# ---- PNG written with chosen row filters ----

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prev, bpp):
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((x - pred) % 256)
    return out


def write_png(name, width, rows, colour_type, depth, bpp, first_filter, plte=None):
    raw = bytearray()
    prev = bytes(len(rows[0]))
    for y, row in enumerate(rows):
        raw += filter_row((first_filter + y) % 5, row, prev, bpp)
        prev = row
    ihdr = struct.pack(">IIBBBBB", width, len(rows), depth, colour_type, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    if plte is not None:
        data += chunk(b"PLTE", bytes(c for rgb in plte for c in rgb))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path(name), "wb") as f:
        f.write(data)


def pack_bits(values, depth):
    out = bytearray()
    per = 8 // depth
    for i in range(0, len(values), per):
        byte = 0
        for j, v in enumerate(values[i:i + per]):
            byte |= v << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


def check_pillow(name, expected):
    got = list(Image.open(path(name)).convert("RGBA").getdata())
    assert got == expected, name


def filtered_pngs():
    # RGB 8 with the first row stored as Sub, Average and Paeth.
    for first in (1, 3, 4):
        name = f"png_rgb8_first{first}.png"
        rows = [bytes(c for x in range(W) for c in rgb_at(x, y)) for y in range(H)]
        write_png(name, W, rows, 2, 8, 3, first)
        check_pillow(name, [rgb_at(x, y) + (255,) for y in range(H) for x in range(W)])
        write_bgra(name, Image.open(path(name)))
        add(name, "png", "yes", "no", 0)
    name = "png_rgba8_paeth.png"
    rows = [bytes(c for x in range(W) for c in rgba_at(x, y)) for y in range(H)]
    write_png(name, W, rows, 6, 8, 4, 4)
    check_pillow(name, [rgba_at(x, y) for y in range(H) for x in range(W)])
    write_bgra(name, Image.open(path(name)))
    add(name, "png", "yes", "no", 1)
    # Grey at 1, 2, 4 and 8 bits.
    for depth in (1, 2, 4, 8):
        name = f"png_grey{depth}.png"
        top = (1 << depth) - 1
        values = [[(x + y * 2) % (top + 1) for x in range(W)] for y in range(H)]
        rows = [pack_bits(v, depth) if depth < 8 else bytes(v) for v in values]
        write_png(name, W, rows, 0, depth, 1, 3)
        scale = 255 // top
        check_pillow(name, [(v * scale,) * 3 + (255,) for row in values for v in row])
        write_bgra(name, Image.open(path(name)))
        add(name, "png", "yes", "no", 0)
    # Palette at 1, 2, 4 and 8 bits, filters from Up on.
    for depth in (1, 2, 4, 8):
        name = f"png_pal{depth}.png"
        n = min(1 << depth, 200)
        colours = palette_colours(n)
        values = [[index_at(x, y, n) for x in range(W)] for y in range(H)]
        rows = [pack_bits(v, depth) if depth < 8 else bytes(v) for v in values]
        write_png(name, W, rows, 3, depth, 1, 2, plte=colours)
        check_pillow(name, [colours[v] + (255,) for row in values for v in row])
        im = Image.open(path(name))
        write_bgra(name, im)
        write_idx(name, im, n)
        add(name, "png", "yes", "yes", 0)
    # RGB with a suggested palette: the indexed decoder gives the red samples.
    name = "png_rgb8_plte.png"
    rows = [bytes(c for x in range(W) for c in rgb_at(x, y)) for y in range(H)]
    write_png(name, W, rows, 2, 8, 3, 0, plte=palette_colours(8))
    write_bgra(name, Image.open(path(name)))
    add(name, "png", "yes", "red", 0)


def tool_pngs():
    rgba = Image.new("RGBA", (W, H))
    rgba.putdata([rgba_at(x, y) for y in range(H) for x in range(W)])
    rgba.save(path("png_rgba_pillow.png"), optimize=True)
    write_bgra("png_rgba_pillow.png", Image.open(path("png_rgba_pillow.png")))
    add("png_rgba_pillow.png", "png", "yes", "no", 1)

    pal = Image.new("P", (W, H))
    colours = palette_colours(40)
    pal.putpalette([c for rgb in colours for c in rgb])
    pal.putdata([index_at(x, y, 40) for y in range(H) for x in range(W)])
    pal4 = Image.new("P", (W, H))
    pal4.putpalette([c for rgb in palette_colours(16) for c in rgb])
    pal4.putdata([index_at(x, y, 16) for y in range(H) for x in range(W)])
    pal4.save(path("png_pal4_pillow.png"), bits=4)
    write_bgra("png_pal4_pillow.png", Image.open(path("png_pal4_pillow.png")))
    write_idx("png_pal4_pillow.png", Image.open(path("png_pal4_pillow.png")), 16)
    add("png_pal4_pillow.png", "png", "yes", "yes", 0)
    pal.save(path("png_pal_trns_pillow.png"), transparency=0)
    assert b"tRNS" in open(path("png_pal_trns_pillow.png"), "rb").read()
    # The decoder does not read tRNS: the expectation is the opaque colours.
    opaque = Image.open(path("png_pal_trns_pillow.png")).convert("RGB")
    opaque.info.pop("transparency", None)
    write_bgra("png_pal_trns_pillow.png", opaque)
    write_idx("png_pal_trns_pillow.png", Image.open(path("png_pal_trns_pillow.png")), 40)
    add("png_pal_trns_pillow.png", "png", "yes", "yes", 0)

    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.png")
        rgb = Image.new("RGB", (W, H))
        rgb.putdata([rgb_at(x, y) for y in range(H) for x in range(W)])
        rgb.save(src)
        for name, args in (("png_rgb_magick.png", ["-define", "png:color-type=2"]),
                           ("png_pal8_magick.png", ["-colors", "16", "PNG8:"]),
                           ("png_rgb16_magick.png", ["-depth", "16", "-define", "png:bit-depth=16",
                                                     "-define", "png:color-type=2"])):
            target = path(name)
            if args[-1] == "PNG8:":
                args, target = args[:-1], "PNG8:" + target
            subprocess.run(["convert", src] + args + [target], check=True)
        write_bgra("png_rgb_magick.png", Image.open(path("png_rgb_magick.png")))
        add("png_rgb_magick.png", "png", "yes", "no", 0)
        im = Image.open(path("png_pal8_magick.png"))
        write_bgra("png_pal8_magick.png", im)
        write_idx("png_pal8_magick.png", im, len(im.getpalette()) // 3)
        add("png_pal8_magick.png", "png", "yes", "yes", 0)
        add("png_rgb16_magick.png", "png", "no", "no", 0)
    la = Image.new("LA", (W, H), (100, 50))
    la.save(path("png_greyalpha_pillow.png"))
    add("png_greyalpha_pillow.png", "png", "no", "no", 0)


# ---- BMP and PCX ----

def bmp_and_pcx():
    colours = palette_colours(16)
    pal16 = Image.new("P", (W, H))
    pal16.putpalette([c for rgb in colours for c in rgb])
    pal16.putdata([index_at(x, y, 16) for y in range(H) for x in range(W)])
    pal16.save(path("bmp_8bit_used16_pillow.bmp"))  # colours used = 16
    rgb = Image.new("RGB", (W, H))
    rgb.putdata([rgb_at(x, y) for y in range(H) for x in range(W)])
    rgb.save(path("bmp_24bit_pillow.bmp"))
    rgba = Image.new("RGBA", (W, H))
    rgba.putdata([rgba_at(x, y) for y in range(H) for x in range(W)])
    rgba.save(path("bmp_32bit_pillow.bmp"))
    bw = Image.new("1", (W, H))
    bw.putdata([255 * ((x + y) % 2) for y in range(H) for x in range(W)])
    bw.save(path("bmp_1bit_pillow.bmp"))
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src.png")
        rgb.save(src)
        two = os.path.join(tmp, "two.png")
        duo = Image.new("RGB", (W, H))
        duo.putdata([(200, 30, 30) if (x * y) % 3 else (20, 40, 220) for y in range(H) for x in range(W)])
        duo.save(two)
        runs = (("bmp_1bit_red_blue_magick.bmp", two, ["-type", "palette", "BMP3:"]),
                ("bmp_4bit_magick.bmp", src, ["-colors", "16", "-type", "palette", "BMP3:"]),
                ("bmp_8bit_magick.bmp", src, ["-colors", "60", "-type", "palette", "-compress",
                                              "none", "BMP3:"]),
                ("bmp_24bit_magick.bmp", src, ["-type", "truecolor", "BMP3:"]),
                ("pcx_magick.pcx", src, ["-colors", "50", "-type", "palette", "PCX:"]))
        for name, source, args in runs:
            subprocess.run(["convert", source] + args[:-1] + [args[-1] + path(name)], check=True)
    pcx = Image.new("P", (W + 1, H))  # Pillow pads odd lines; keep this one even
    pcx.putpalette([c for rgb in palette_colours(256) for c in rgb])
    pcx.putdata([(x * 17 + y * 5) % 256 for y in range(H) for x in range(W + 1)])
    pcx.save(path("pcx_pillow.pcx"))

    def bits(name):
        with open(path(name), "rb") as f:
            return struct.unpack("<H", f.read(30)[28:30])[0]

    assert bits("bmp_1bit_red_blue_magick.bmp") == 1
    assert bits("bmp_4bit_magick.bmp") == 4
    assert bits("bmp_8bit_magick.bmp") == 8
    for name in ("bmp_1bit_red_blue_magick.bmp", "bmp_4bit_magick.bmp", "bmp_8bit_magick.bmp",
                 "bmp_24bit_magick.bmp"):
        with open(path(name), "rb") as f:
            assert struct.unpack("<I", f.read(34)[30:34])[0] == 0, name  # uncompressed
    for name in ("bmp_8bit_used16_pillow.bmp", "bmp_24bit_pillow.bmp", "bmp_32bit_pillow.bmp",
                 "bmp_1bit_pillow.bmp", "bmp_1bit_red_blue_magick.bmp", "bmp_4bit_magick.bmp",
                 "bmp_8bit_magick.bmp", "bmp_24bit_magick.bmp"):
        im = Image.open(path(name))
        depth = bits(name)
        alpha = 1 if depth == 32 else 0
        if depth == 32:
            # Pillow drops the alpha of 32-bit files: check the colours, keep the source.
            assert list(im.convert("RGB").getdata()) == [p[:3] for p in rgba.getdata()]
            write_bgra(name, rgba)
        elif depth == 1:
            # The 32-bit decoder draws a 1-bit file black and white whatever its table.
            idx = list(im.convert("P").getdata()) if im.mode == "P" else [v // 255 for v in im.getdata()]
            bwim = Image.new("L", im.size)
            bwim.putdata([255 * v for v in idx])
            write_bgra(name, bwim)
        else:
            write_bgra(name, im)
        if depth <= 8:
            p = im if im.mode == "P" else im.convert("P")
            if im.mode == "1":
                p = Image.new("P", im.size)
                p.putdata([v // 255 for v in im.getdata()])
                p.putpalette([0, 0, 0, 255, 255, 255])
            with open(path(name), "rb") as f:
                head = f.read(54 + 1024)
            used = struct.unpack("<I", head[46:50])[0] or (1 << depth)
            write_idx(name, p, used, head[54:54 + 4 * used])
        add(name, "bmp", "yes", "yes" if depth <= 8 else "no", alpha)
    for name in ("pcx_magick.pcx", "pcx_pillow.pcx"):
        im = Image.open(path(name))
        write_idx(name, im, 256)
        add(name, "pcx", "-", "yes", 0)


def base64_texts():
    data = bytes((i * 131 + (i >> 3) * 7) % 256 for i in range(400))
    with open(path("base64_data.bin"), "wb") as f:
        f.write(data)
    with open(path("base64_mime.txt"), "wb") as f:
        for n in (0, 1, 2, 3, 4, 56, 57, 58, 59, 113, 114, 115, 400):
            f.write(b"#%d\n" % n + base64.encodebytes(data[:n]))


def main():
    os.makedirs(OUT, exist_ok=True)
    filtered_pngs()
    tool_pngs()
    bmp_and_pcx()
    base64_texts()
    for line in manifest:
        name = line.split()[0]
        if name.endswith(".png"):
            with open(path(name), "rb") as f:
                head = f.read(26)
            print(name, "depth", head[24], "colour type", head[25])
    with open(path("manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
