#!/usr/bin/env python3
"""Writes the hand-laid seeds of fuzz/corpus (formats without an outside tool)."""
import io, os, struct, zlib, zipfile

C = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
MARK = b"\n=====\n"


def put(target, name, data):
    os.makedirs(os.path.join(C, target), exist_ok=True)
    with open(os.path.join(C, target, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp1251"))


def raw_deflate(data, level=9):
    c = zlib.compressobj(level, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


# FLC: 4x3, two frames; a palette and a byte run, then a word delta.
def flc():
    w, h = 4, 3
    pal = struct.pack("<HBB", 1, 0, 0) + bytes(range(256)) * 3
    sub_pal = struct.pack("<IH", 6 + len(pal), 4) + pal
    rows = b"".join(bytes([0, 0xFC]) + bytes([y, y + 1, y + 2, y + 3]) for y in range(h))
    sub_run = struct.pack("<IH", 6 + len(rows), 15) + rows
    f1 = struct.pack("<IHH8x", 16 + len(sub_pal) + len(sub_run), 0xF1FA, 2) + sub_pal + sub_run
    delta = struct.pack("<HHBB2s", 1, 1, 0, 0xFF, b"\x09\x09")
    sub_delta = struct.pack("<IH", 6 + len(delta), 7) + delta
    f2 = struct.pack("<IHH8x", 16 + len(sub_delta), 0xF1FA, 1) + sub_delta
    body = f1 + f2
    head = struct.pack("<IHHHHHHI", 128 + len(body), 0xAF12, 2, w, h, 8, 3, 70).ljust(128, b"\0")
    return head + body


put("flc", "two_frames.flc", flc())

text = b"The quick brown fox jumps over the lazy dog. " * 8
put("inflate", "fixed.bin", bytes([12]) + raw_deflate(text[:40]))
put("inflate", "dynamic.bin", bytes([12]) + raw_deflate(text))
put("inflate", "stored.bin", bytes([8]) + raw_deflate(os.urandom(0) + bytes(range(200)), 0))


# LZW: 9-bit codes, most significant bit first: clear, literals, end.
def lzw(codes, width=9):
    bits = "".join(format(c, "0%db" % width) for c in codes)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


put("lzw", "abab.bin", bytes([10]) + lzw([256, 65, 66, 258, 260, 67, 257]))
put("lzw", "plain.bin", bytes([8]) + lzw([256] + list(b"korvan") + [257]))

put("kv_parser", "lines.txt", "Key=value\r\nnum = 12\r\n{brace} real=1.5 2.5\r\n; comment\r\nfour=1 2 3 4\r\n"
    "Тип=Танк\r\nx:y\r\n")


def zip_bytes(method):
    b = io.BytesIO()
    with zipfile.ZipFile(b, "w", method) as z:
        z.writestr("a.txt", text)
        z.writestr("dir/b.cfg", "k=v\r\n")
    return b.getvalue()


put("zip_device", "stored.zip", zip_bytes(zipfile.ZIP_STORED))
put("zip_device", "deflated.zip", zip_bytes(zipfile.ZIP_DEFLATED))


def le16(v):
    return struct.pack("<H", v)


def tile_bytes(w, h, tiles):
    return b"".join(le16((x + y) % tiles) for y in range(h) for x in range(w))


def world_file(w, h, tiles):
    out = b"WRL\x01\x00" + le16(w) + le16(h) + b"\x07" * (w * h) + tile_bytes(w, h, tiles)
    out += le16(tiles) + b"\x11" * (4096 * tiles) + b"\x22" * 768
    return out + bytes(t % 4 for t in range(tiles))


put("wrxc_device", "small.wrl", world_file(3, 2, 1))

desc = "sizex=4\r\nsizey=3\r\nmap=fz.map\r\npassage=fz.pas\r\nblocks=fz.png\r\nminimap=fz_mini.png\r\n"
put("map", "plain.txt", desc.encode() + MARK + tile_bytes(4, 3, 3) + MARK + b"\x00\x01\x02")

put("clans", "clans.cfg", "Name=before any clan\r\n[Clan 3]\r\nName=Iron Hands\r\nText=Builders\r\n"
    "Text-Rus=Строители\r\nFlags=2\r\ntank=+1 hits,+2 armor\r\nslow=-2 speed\r\n[Clan 1]\r\nName=one\r\n")
unit = "Тип={0}\r\nИмя={0} shown\r\nBasics=1 0 3 {1} 0 0\r\n"
put("unit_set", "two_units.txt", "Add_to=other\r\n".encode() + MARK + unit.format("tank", 5).encode("cp1251")
    + MARK + unit.format("scout", 1).encode("cp1251"))
put("language", "rus.lng", "hello=Привет\r\nerr=Ошибка\r\nzeta=z\r\nalpha=a\r\n")

# A ".fon" font: two glyphs 4 pixels high, one byte a row.
glyphs = [(3, 0), (8, 4)]
put("font", "two_glyphs.fon", struct.pack("<iii8x", len(glyphs), 4, 1)
    + b"".join(struct.pack("<ii", w, o) for w, o in glyphs) + bytes([0xA0, 0x40, 0xA0, 0x00, 0xFF, 0x81, 0x81, 0xFF]))


# A resource file: items laid down in order, the directory after them.
def resource_file(items):
    data, dirs = b"", b""
    for name, body in items:
        dirs += name.ljust(8, b"\0") + struct.pack("<II", 12 + len(data), len(body))
        data += body
    return b"RESF" + struct.pack("<II", 12 + len(data), len(dirs)) + data + dirs


put("kres_device", "two_items.res", resource_file([(b"PAL", b"\x11" * 768), (b"TEXT", b"hello")]))

# A plain first-game image: width, height and hot spot, then the pixels.
put("first_game_images", "image_3x2.bin", struct.pack("<hhhh", 3, 2, 1, 1) + bytes(range(6)))
# Formats whose writers live in C++ only get a header-sized start here; their
# fuller seeds were written once by the project's own writers (a soak game's
# save and an autosave, the import tests' first-game saves, the media set's
# first-game images, vemo_pack) and are kept in the corpus as files.
put("first_game_save", "format69.bin", struct.pack("<H", 69) + bytes(first_game_header := 222))
put("saved_game", "short.kvs", b"\0" * 160)
put("vemo_device", "short.bin", b"\0" * 64)
