/*
 * Decodes three little-endian formats, a run-packed picture with its palette, a plain image and a
 * set of frames, into 8-bit pixel buffers. Each Read function loads the whole file and passes it
 * to the matching decode function, which can also be called on bytes already in memory. Buffers
 * come from sprite_pixels_new, so whoever receives one releases it with std::free or, inside a
 * typspr, ClearSprite. When a picture or image fails, pixels is null and the other outputs are
 * unchanged.
 */
#include "frontend/graphics/first_game_formats.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/vfs/file_bytes.h"
#include "foundation/text/byte_order.h"

namespace {

bool size_ok(int64_t w, int64_t h) {
  return w >= 1 && w <= first_game_max_width && h >= 1 && h <= first_game_max_height;
}

bool hot_ok(int32_t x, int32_t y) {
  return x >= -first_game_max_width && x <= first_game_max_width && y >= -first_game_max_height &&
         y <= first_game_max_height;
}

int16_t les16(const uint8_t* p) { return static_cast<int16_t>(le16(p)); }

// Sets the outputs of a successful read.
bool hand_over(uint8_t* buf, int32_t w, int32_t h, int32_t& width, int32_t& height,
               uint8_t*& pixels) {
  width = w;
  height = h;
  pixels = buf;
  return true;
}

// Runs of one frame row: sprite runs skip then copy, shadow runs write 0 then
// 1. pix is the pixel the row starts at; false when a run passes the frame's
// last pixel or a copy passes the frame's end.
bool decode_row(const uint8_t* data, size_t at, size_t end, int32_t kind, uint8_t* out,
                size_t pix, size_t total) {
  // Runs alternate, starting with a skip. In a sprite the bytes 3, 2, 7, 9, 0xFF pass three pixels
  // and write 7 and 9 into the next two; in a shadow 3, 2, 0xFF gives three 0s and two 1s. Skipped
  // pixels need no write because the buffer starts zeroed. As 0xFF ends the row, a run holds at
  // most 254, and a longer one needs a zero-length run of the other sort in between.
  bool second = false;  // copy (sprite) or ones (shadow)
  while (at < end && data[at] != 0xFF) {
    size_t n = data[at++];
    // The limit is the frame's end, not the row's, so a run may carry on into the next row.
    if (pix + n > total) return false;
    if (second && kind == first_game_sprite_kind) {
      if (at + n > end) return false;
      std::memcpy(out + pix, data + at, n);
      at += n;
    } else if (second) {
      std::memset(out + pix, 1, n);
    }
    pix += n;
    second = !second;
  }
  return true;
}

// One frame at `offset`, ending at `end`.
bool decode_frame(const uint8_t* data, size_t offset, size_t end, int32_t kind, typspr& f) {
  if (offset + first_game_image_header > end) return false;
  const uint8_t* head = data + offset;
  int32_t w = le16(head), h = le16(head + 2);
  int32_t hx = les16(head + 4), hy = les16(head + 6);
  if (!size_ok(w, h) || !hot_ok(hx, hy)) return false;
  size_t rows_at = offset + first_game_image_header;
  if (rows_at + 4 * static_cast<size_t>(h) > end) return false;
  size_t total = static_cast<size_t>(w) * h;
  f.pixels = sprite_pixels_new(w, h);
  f.width = w;
  f.height = h;
  for (int32_t r = 0; r < h; ++r) {
    // Row offsets count from the start of the file, not of the frame. One at or past the frame's
    // end makes the row blank rather than an error.
    size_t row_at = le32(data + rows_at + 4 * static_cast<size_t>(r));
    if (!decode_row(data, row_at, end, kind, f.pixels, static_cast<size_t>(r) * w, total)) {
      ClearSprite(&f);
      return false;
    }
  }
  f.hot_x = hx;
  f.hot_y = hy;
  f.kind = kind;
  f.loaded = 1;
  f.reload_mode = reload_none;
  return true;
}

template <class F>
bool read_file(const std::string& path, F&& decode) {
  // The bytes live only until decode returns, so a decoder must copy what it keeps.
  std::vector<uint8_t> data;
  if (!file_read_bytes(path, file_bytes_all, data)) return false;
  return decode(data.data(), data.size());
}

}  // namespace

bool decode_first_game_picture(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                               uint8_t*& pixels, pallette3& palette) {
  pixels = nullptr;
  if (!data || size < first_game_picture_header) return false;
  int32_t w = le16(data + 4), h = le16(data + 6);
  if (!size_ok(w, h)) return false;
  size_t total = static_cast<size_t>(w) * h;
  uint8_t* buf = sprite_pixels_new(w, h);
  size_t at = first_game_picture_header, made = 0;
  bool ok = true;
  // Every successful step leaves at no greater than size, so the unsigned size - at cannot wrap;
  // after a failed step ok stops the loop before it is evaluated.
  while (ok && size - at >= 2 && made < total) {
    int32_t n = les16(data + at);
    at += 2;
    if (n >= 1) {
      ok = at + n <= size && made + n <= total;
      if (ok) std::memcpy(buf + made, data + at, static_cast<size_t>(n));
      at += static_cast<size_t>(n);
      made += static_cast<size_t>(n);
    } else {
      // A count below 1 repeats one byte: -5 followed by 9 writes five 9s. A count of 0 still uses
      // up its byte but writes nothing.
      size_t run = static_cast<size_t>(-n);
      ok = at < size && made + run <= total;
      if (ok) std::memset(buf + made, data[at], run);
      at += 1;
      made += run;
    }
  }
  // Both ends must match exactly: a picture with too few pixels or with bytes left over is
  // refused, and its buffer is freed here because the caller never sees it.
  if (!ok || at != size || made != total) {
    std::free(buf);
    return false;
  }
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = data + 8 + 3 * i;
    // The three bytes of each entry are stored in the reverse of crgb's order.
    palette[i] = crgb{e[2], e[1], e[0]};
  }
  return hand_over(buf, w, h, width, height, pixels);
}

bool decode_first_game_image(const uint8_t* data, size_t size, int32_t& width, int32_t& height,
                             uint8_t*& pixels) {
  pixels = nullptr;
  if (!data || size <= first_game_image_header) return false;
  int32_t w = le16(data), h = le16(data + 2);
  if (!size_ok(w, h) || !hot_ok(les16(data + 4), les16(data + 6))) return false;
  size_t total = static_cast<size_t>(w) * h;
  // Pixels are unpacked, one byte each, so a 10 x 20 image must be exactly 200 bytes plus the
  // header.
  if (size != total + first_game_image_header) return false;
  uint8_t* buf = sprite_pixels_new(w, h);
  std::memcpy(buf, data + first_game_image_header, total);
  return hand_over(buf, w, h, width, height, pixels);
}

bool decode_first_game_frames(const uint8_t* data, size_t size, int32_t kind, typuspr& set) {
  sprite_set_empty(&set);
  if (!data || size < 2) return false;
  size_t c = le16(data);
  // This minimum also covers the offset table, four bytes a frame after the two-byte count, read
  // in the loop below.
  if (c == 0 || size < 12 * c + 2) return false;
  std::vector<size_t> offsets(c);
  for (size_t i = 0; i < c; ++i) {
    offsets[i] = le32(data + 2 + 4 * i);
    if (offsets[i] > size) return false;
  }
  // A frame ends at the next larger offset, or at the end of the file.
  std::vector<size_t> ends(offsets);
  std::sort(ends.begin(), ends.end());
  set.frames.resize(c);
  set.count = static_cast<int32_t>(c);
  for (size_t i = 0; i < c; ++i) {
    // Frames need not lie in order. With offsets 100, 300 and 200 in a 400-byte file they end at
    // 200, 400 and 300. The search is for a strictly larger offset, so frames that share one also
    // share an end instead of coming out empty.
    auto next = std::upper_bound(ends.begin(), ends.end(), offsets[i]);
    size_t end = next == ends.end() ? size : *next;
    // Frames decoded before the failing one keep their buffers in set, whose count is already the
    // full one.
    if (!decode_frame(data, offsets[i], end, kind, set.frames[i])) return false;
  }
  return true;
}

bool ReadFirstGamePicture(const std::string& path, int32_t& width, int32_t& height,
                          uint8_t*& pixels, pallette3& palette) {
  // Cleared here as well as in the decoder, which is not reached when the file does not open.
  pixels = nullptr;
  return read_file(path, [&](const uint8_t* d, size_t n) {
    return decode_first_game_picture(d, n, width, height, pixels, palette);
  });
}

bool ReadFirstGameImage(const std::string& path, int32_t& width, int32_t& height, uint8_t*& pixels) {
  pixels = nullptr;
  return read_file(path, [&](const uint8_t* d, size_t n) {
    return decode_first_game_image(d, n, width, height, pixels);
  });
}

bool ReadFirstGameSprites(const std::string& path, typuspr& set) {
  // If the file does not open, set keeps its former contents; it is emptied only once decoding
  // starts.
  return read_file(path, [&](const uint8_t* d, size_t n) {
    return decode_first_game_frames(d, n, first_game_sprite_kind, set);
  });
}

bool ReadFirstGameShadows(const std::string& path, typuspr& set) {
  return read_file(path, [&](const uint8_t* d, size_t n) {
    return decode_first_game_frames(d, n, first_game_shadow_kind, set);
  });
}
