/*
 * Encodes pictures, plain images and multi-frame files of the earlier game into byte vectors. Each
 * encoder clears its output and checks its input before it appends anything, so a refusal leaves
 * the output empty. A picture is packed as one stream of repeat and literal packets, while sprite
 * and shadow files share encode_frames, which writes tables of offsets and codes each row by
 * itself.
 */
#include "frontend/graphics/first_game_writers.h"

#include <cstddef>

#include "foundation/text/byte_order.h"
#include "frontend/graphics/first_game_formats.h"

namespace {

using bytes = std::vector<uint8_t>;

bool size_ok(int32_t w, int32_t h) {
  return w >= 1 && w <= first_game_max_width && h >= 1 && h <= first_game_max_height;
}

bool hot_ok(int32_t x, int32_t y) {
  return x >= -first_game_max_width && x <= first_game_max_width && y >= -first_game_max_height &&
         y <= first_game_max_height;
}

bool frame_ok(const first_game_frame& f) {
  // The pixel count must match the size exactly, as the row loop in encode_frames reads width x
  // height bytes without further checks.
  return size_ok(f.width, f.height) && hot_ok(f.hot_x, f.hot_y) &&
         f.pixels.size() == static_cast<size_t>(f.width) * f.height;
}

void add16(bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void add32(bytes& out, uint32_t v) {
  add16(out, v & 0xFFFF);
  add16(out, v >> 16);
}

void add_size_hot(bytes& out, int32_t w, int32_t h, int32_t hx, int32_t hy) {
  add16(out, static_cast<uint32_t>(w));
  add16(out, static_cast<uint32_t>(h));
  // A negative hot spot is stored as its 16-bit two's complement: -5 becomes 0xFFFB, written as FB
  // FF.
  add16(out, static_cast<uint16_t>(hx));
  add16(out, static_cast<uint16_t>(hy));
}

constexpr size_t max_run = 254;  // 0xFF ends a row

// One row as alternating runs: the first run covers pixels for which
// `second(p)` is false, then true, and so on; a run longer than a count byte
// holds is split by an empty run of the other kind.
template <class Second>
void add_row(bytes& out, const uint8_t* row, int32_t w, bool copy_bytes, Second second) {
  int32_t i = 0;
  // A row begins with the false kind even when its first pixel is of the other one: 7 7 0 in a
  // sprite gives 0, 2 (7 7), 1, 0xFF. 300 zeros give 254, 0, 46, 0xFF.
  bool want_second = false;
  while (i < w) {
    int32_t j = i;
    while (j < w && second(row[j]) == want_second && static_cast<size_t>(j - i) < max_run) ++j;
    out.push_back(static_cast<uint8_t>(j - i));
    if (want_second && copy_bytes) out.insert(out.end(), row + i, row + j);
    i = j;
    want_second = !want_second;
  }
  out.push_back(0xFF);
}

bool encode_frames(const std::vector<first_game_frame>& frames, bool sprite, bytes& out) {
  out.clear();
  // The frame count is stored in 16 bits.
  if (frames.empty() || frames.size() > 0xFFFF) return false;
  for (const first_game_frame& f : frames)
    if (!frame_ok(f)) return false;
  add16(out, static_cast<uint32_t>(frames.size()));
  size_t table = out.size();
  out.resize(table + 4 * frames.size());
  for (size_t k = 0; k < frames.size(); ++k) {
    const first_game_frame& f = frames[k];
    // Offsets count from the start of the file and are known only now, hence the reserved table.
    // With one frame of height 2 the frame starts at 6, its row table at 14 and its first row at
    // 22. out.data() is fetched anew because growing the vector can move it.
    put_le32(out.data() + table + 4 * k, static_cast<uint32_t>(out.size()));
    add_size_hot(out, f.width, f.height, f.hot_x, f.hot_y);
    size_t rows = out.size();
    out.resize(rows + 4 * static_cast<size_t>(f.height));
    for (int32_t r = 0; r < f.height; ++r) {
      put_le32(out.data() + rows + 4 * static_cast<size_t>(r), static_cast<uint32_t>(out.size()));
      const uint8_t* row = f.pixels.data() + static_cast<size_t>(r) * f.width;
      add_row(out, row, f.width, sprite, [](uint8_t p) { return p != 0; });
    }
  }
  return true;
}

}  // namespace

bool encode_first_game_picture(const uint8_t* pixels, int32_t width, int32_t height,
                               const pallette3& palette, bytes& out) {
  out.clear();
  if (!pixels || !size_ok(width, height)) return false;
  add32(out, 0);
  add16(out, static_cast<uint32_t>(width));
  add16(out, static_cast<uint32_t>(height));
  for (const crgb& e : palette) {
    out.push_back(e.r);
    out.push_back(e.g);
    out.push_back(e.b);
  }
  size_t n = static_cast<size_t>(width) * height;
  size_t i = 0;
  while (i < n) {
    // A repeat count is stored negated as a signed 16-bit number, so 32768 is the longest run that
    // fits. Runs may cross row ends. 5 5 5 5 1 2 2 gives -4 and 5, then 3 and 1 2 2.
    size_t run = 1;
    while (i + run < n && pixels[i + run] == pixels[i] && run < 32768) ++run;
    if (run >= 3) {
      add16(out, static_cast<uint16_t>(-static_cast<int32_t>(run)));
      out.push_back(pixels[i]);
      i += run;
      continue;
    }
    // Literal bytes up to the next run of three.
    size_t j = i;
    // No run of three starts at i, so at least one byte is taken and the outer loop advances.
    // Literal counts are positive, which limits them to 32767.
    while (j < n && j - i < 32767 &&
           !(j + 2 < n && pixels[j] == pixels[j + 1] && pixels[j] == pixels[j + 2]))
      ++j;
    add16(out, static_cast<uint32_t>(j - i));
    out.insert(out.end(), pixels + i, pixels + j);
    i = j;
  }
  return true;
}

bool encode_first_game_image(const uint8_t* pixels, int32_t width, int32_t height, int32_t hot_x,
                             int32_t hot_y, bytes& out) {
  out.clear();
  if (!pixels || !size_ok(width, height) || !hot_ok(hot_x, hot_y)) return false;
  add_size_hot(out, width, height, hot_x, hot_y);
  out.insert(out.end(), pixels, pixels + static_cast<size_t>(width) * height);
  return true;
}

bool encode_first_game_sprites(const std::vector<first_game_frame>& frames, bytes& out) {
  return encode_frames(frames, true, out);
}

bool encode_first_game_shadows(const std::vector<first_game_frame>& frames, bytes& out) {
  return encode_frames(frames, false, out);
}
