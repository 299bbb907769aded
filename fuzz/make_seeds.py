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


# Enough input for the decoder's fast loop: varied words, with runs and short
# periods for the copies from less than 16 bytes back, and long matches.
def long_text():
    words = b"rover tank base mine ore fuel gold scan road bridge plane ship depot".split()
    out, seed = [], 7
    for i in range(4000):
        seed = (seed * 1103515245 + 12345) % 2**31
        out.append(words[seed % len(words)])
        if i % 97 == 0:
            out.append(bytes([65 + i % 26]) * (3 + i % 300))
        if i % 131 == 0:
            out.append(bytes(range(48, 48 + 2 + i % 14)) * (4 + i % 20))
        if i % 509 == 0:
            out.append(text)
    return b" ".join(out)


put("inflate", "long_text.bin", bytes([17]) + raw_deflate(long_text()))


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


# An archive whose one entry is a link to a host file of 50 bytes: its
# reading in steps of 777 bytes throws at the end, and the file must still
# be closed.
def vemo_record(name, flags, block, size, link=b""):
    return bytes([len(name)]) + name + struct.pack("<HQQIH", flags, block, size, 0, len(link)) + link


vemo_head = struct.pack("<HBBBIQQQB", 0xAAAE, 3, 0, 0, 16, 3, 0, 0, 0).ljust(48, b"\0")
put("vemo_device", "regression_link_to_host.vemo", (vemo_head + vemo_record(b"host", 0x8100, 4, 0, b"/kvrruntime/input.bin")
    + b"\0").ljust(128, b"\0") + b"x" * 50)


# Seeds of the targets that start from the default data and media sets.
def corpus_file(target, name):
    with open(os.path.join(C, target, name), "rb") as f:
        return f.read()


def bmp8(w, h, pixels):
    row = (w + 3) & ~3
    pal = b"".join(bytes([i, i // 2, 255 - i, 0]) for i in range(256))
    data = b"".join(bytes(pixels[y * w:(y + 1) * w]).ljust(row, b"\0") for y in reversed(range(h)))
    off = 14 + 40 + len(pal)
    return (b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off)
            + struct.pack("<iiiHHIIiiII", 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 0) + pal + data)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png8(w, h, pixel):
    pal = b"".join(bytes([i, 255 - i, i // 2]) for i in range(256))
    rows = b"".join(b"\0" + bytes(pixel(x, y) for x in range(w)) for y in range(h))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0))
            + png_chunk(b"PLTE", pal) + png_chunk(b"IDAT", zlib.compress(rows)) + png_chunk(b"IEND", b""))


# A strip of eight 16 x 16 frames, each a colour of its own.
strip = png8(16, 128, lambda x, y: 1 + y // 16 if (x + y) % 5 else 0)

put("first_game_import", "format69_plain.bin", corpus_file("first_game_save", "format69_plain.bin"))
put("first_game_import", "two_slots.bin", corpus_file("first_game_save", "two_slots.bin"))
put("save_list", "own_and_first_game.bin", corpus_file("saved_game", "autosave_two_players.kvs") + MARK
    + corpus_file("saved_game", "soak_three_players.kvs") + MARK + corpus_file("first_game_save", "format69_plain.bin"))
put("fe_language", "mixed.lng", "{ comment }\r\nerr=Ошибка\r\nerr=twice\r\nЯзык=русский\r\nя=high\r\n"
    + "k" * 80 + "=long key\r\n=no key\r\nnovalue\r\nb=2\r\na=1\r\n")
put("fe_language", "rus.lng", corpus_file("language", "rus.lng"))

map_desc = "sizex=4\r\nsizey=3\r\nmap=fz.map\r\nblocks=fz.blk\r\nminimap=fz.bmp\r\n"
put("map_graphics", "small.bin", map_desc.encode() + MARK + tile_bytes(4, 3, 3) + MARK + b"\x11" * 4096
    + b"\x22" * 4096 + MARK + bmp8(4, 3, range(40, 52)) + MARK
    + "Text=A small map\r\nText-Rus=Маленькая карта\r\n".encode("cp1251"))

unit_desc = ("Тип=tank\r\nКадрыБазы=0,7,2\r\nКадрыРаботы=1,3,4\r\nФайлB=fz.png\r\nФайлS=fz.png\r\n"
             "ФайлI=fz.png,1\r\nФайлF=fz.png\r\nФайлA=fz.png\r\nФайлV=fz.png\r\n")
put("unit_graphics", "strip.bin", unit_desc.encode("cp1251") + MARK + strip)
put("unit_graphics", "media_names.bin", "Тип=scout\r\nФайлB=scout_b.png\r\nФайлS=scout_s.png\r\n"
    "ФайлI=scout_i.png,2\r\nФайлV=scout.flc\r\n".encode("cp1251") + MARK)
put("unit_graphics", "first_game_names.bin", "Тип=tank\r\nФайлB=powgen\r\nФайлS=s_powgen\r\n"
    "ФайлF=bdive2\r\nФайлI=powgen,1\r\n".encode("cp1251") + MARK)
put("unit_video", "two_frames.flc", flc())
put("unit_video", "strip.png", strip)

for name in ("png_pal4.png", "png_rgba8_paeth.png", "magick_interlaced.png"):
    put("sprite_loaders", name, corpus_file("png", name))
put("sprite_loaders", "pcx_magick.pcx", corpus_file("pcx", "pcx_magick.pcx"))
put("sprite_loaders", "bmp_8bit_magick.bmp", corpus_file("bmp", "bmp_8bit_magick.bmp"))
for name in ("powgen.bin", "s_powgen.bin", "image_3x2.bin"):
    put("sprite_loaders", name, corpus_file("first_game_images", name))
put("sprite_loaders", "strip.png", strip)

put("palette", "ramp.pal", bytes(c for i in range(256) for c in (i // 4, (255 - i) // 4, (i * 7) % 64)))
put("palette", "short.pal", bytes(range(200)))

# The host folder: entries (folders, files, links in and out of the mounted
# folder, names in mixed case), then the paths asked for.
put("host_folder", "links_and_case.bin", "d Data\nd Data/Maps\nf Data/Maps/Alpha.CFG sizex=4\n"
    "f readme.txt text\nl out_link /out\nl in_link /in/Data\nl loop .\nl rel Data/Maps\n"
    "l dangling /in/missing\nf Data/ab plain\nd Data/AB\n" + MARK.decode()
    + "data/maps/alpha.cfg\nDATA/MAPS/ALPHA.CFG\ndata/ab\nout_link/kept\nout_link/sub/kept\nin_link/maps/\n"
    "loop/loop/readme.txt\nrel/alpha.cfg\ndangling\nnew.txt\nout_link/new\ndata/../readme.txt\n"
    "*.cfg alpha.cfg\nx* xyz\n")
put("host_folder", "escaping.bin", "l up ..\nl upup ../..\nf a.txt a\n" + MARK.decode() + "up/in/a.txt\nupup\nup/out/kept\n")

# The mount passes: archives at the root, in the data tree (a loop in it)
# and in the maps folder, each file's bytes a later part.
put("mount_passes", "archives.bin", b"p one.zip 1\np data/two.vmo 2\np data/sub/three.zip 1\n"
    b"l data/sub/loop /data\np data/maps/four.wrl 3\np kit.res 4\np data/broken.zip 5\n"
    b"d korvanormis/data\nl korvanormis/data/back /\n" + MARK
    + corpus_file("zip_device", "stored.zip") + MARK + corpus_file("vemo_device", "three_files.vemo") + MARK
    + corpus_file("wrxc_device", "small.wrl") + MARK + corpus_file("kres_device", "two_items.res"))
