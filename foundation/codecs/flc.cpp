#include "foundation/codecs/flc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/vfs/file_bytes.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr size_t header_size = 128;
constexpr uint16_t flc_magic = 0xAF12;
constexpr uint16_t chunk_frame = 0xF1FA;
constexpr uint16_t chunk_frame_early = 0xFA00;  // frame head read one byte early
constexpr uint16_t chunk_delta_early = 0x0700;  // word delta head read one byte early
constexpr size_t chunk_head = 6;
enum : uint16_t { sub_palette = 4, sub_delta_word = 7, sub_delta_byte = 12, sub_byte_run = 15 };

// Reading position in the file; reads past the end give 0 and set `ended`.
struct cursor {
  const uint8_t* data;
  size_t length;
  size_t pos;
  bool ended = false;
};

uint8_t rd8(cursor& c) {
  if (c.pos >= c.length) {
    c.ended = true;
    return 0;
  }
  return c.data[c.pos++];
}
uint16_t rd16(cursor& c) {
  uint8_t lo = rd8(c);
  return static_cast<uint16_t>(lo | rd8(c) << 8);
}
uint32_t rd32(cursor& c) {
  uint16_t lo = rd16(c);
  return lo | uint32_t{rd16(c)} << 16;
}
void skip_to(cursor& c, size_t pos) {
  c.pos = std::min(pos, c.length);
  if (pos > c.length) c.ended = true;
}

// The working frame and the frames stored so far.
struct flc_state {
  cursor in;
  size_t width, height;
  std::vector<uint8_t> work;  // empty until the first byte-run frame
  shortvid8typ& vid;
  size_t stored = 0;
  size_t wanted;
  bool done = false;  // enough frames, or the data cannot be followed
};

void put(flc_state& s, int64_t row, int64_t x, uint8_t v) {
  if (row >= 0 && x >= 0 && static_cast<uint64_t>(row) < s.height && static_cast<uint64_t>(x) < s.width)
    s.work[static_cast<size_t>(row) * s.width + static_cast<size_t>(x)] = v;
}

void read_palette(flc_state& s) {
  cursor& in = s.in;
  uint16_t packets = rd16(in);
  size_t index = 0;
  for (uint16_t p = 0; p < packets && !in.ended; ++p) {
    index += rd8(in);
    size_t count = rd8(in);
    if (count == 0) count = 256;
    for (size_t k = 0; k < count && !in.ended; ++k, ++index) {
      uint8_t rgb[3] = {rd8(in), rd8(in), rd8(in)};
      if (index < 256) std::memcpy(s.vid.palette + 3 * index, rgb, 3);
    }
  }
}

// The fewest bytes a byte-run chunk can cover a frame with: per row its
// packet count byte and a two-byte repeat per 127 pixels.
size_t byte_run_least(size_t width, size_t height) { return height * (1 + 2 * ((width + 126) / 127)); }

void read_byte_run(flc_state& s, size_t chunk_end) {
  cursor& in = s.in;
  s.work.assign(s.width * s.height, 0);
  for (size_t row = 0; row < s.height && !in.ended; ++row) {
    rd8(in);  // the row's packet count, not needed
    for (size_t x = 0; x < s.width && !in.ended;) {
      int8_t count = static_cast<int8_t>(rd8(in));
      if (count < 0) {
        for (int k = 0; k < -count; ++k, ++x) put(s, static_cast<int64_t>(row), static_cast<int64_t>(x), rd8(in));
      } else {
        uint8_t v = rd8(in);
        for (int k = 0; k < count; ++k, ++x) put(s, static_cast<int64_t>(row), static_cast<int64_t>(x), v);
      }
    }
  }
  if (in.pos != chunk_end && in.pos < in.length) ++in.pos;  // pad byte of an odd-sized chunk
}

void read_delta_word(flc_state& s) {
  cursor& in = s.in;
  uint16_t lines = rd16(in);
  int64_t row = 0;
  for (uint16_t l = 0; l < lines && !in.ended; ++l, ++row) {
    uint16_t packets = 0;
    while (!in.ended) {
      uint16_t word = rd16(in);
      if ((word & 0xC000) == 0xC000) {
        row -= static_cast<int16_t>(word);
      } else if ((word & 0xC000) == 0x8000) {
        put(s, row, static_cast<int64_t>(s.width) - 1, static_cast<uint8_t>(word));
      } else {
        packets = word & 0x3FFF;
        break;
      }
    }
    int64_t x = 0;
    for (uint16_t p = 0; p < packets && !in.ended; ++p) {
      x += rd8(in);
      int8_t count = static_cast<int8_t>(rd8(in));
      if (count > 0) {
        for (int k = 0; k < 2 * count; ++k, ++x) put(s, row, x, rd8(in));
      } else {
        uint8_t lo = rd8(in), hi = rd8(in);
        for (int k = 0; k < -count; ++k, x += 2) {
          put(s, row, x, lo);
          put(s, row, x + 1, hi);
        }
      }
    }
  }
}

void read_delta_byte(flc_state& s) {
  cursor& in = s.in;
  int64_t row = rd16(in);
  uint16_t lines = rd16(in);
  for (uint16_t l = 0; l < lines && !in.ended; ++l, ++row) {
    uint8_t packets = rd8(in);
    int64_t x = 0;
    for (uint8_t p = 0; p < packets && !in.ended; ++p) {
      x += rd8(in);
      int8_t size = static_cast<int8_t>(rd8(in));
      if (size < 0) {
        uint8_t v = rd8(in);
        for (int k = 0; k < -size; ++k, ++x) put(s, row, x, v);
      } else {
        for (int k = 0; k < size; ++k, ++x) put(s, row, x, rd8(in));
      }
    }
  }
}

// Copies the working frame into the next frame slot.
void store_frame(flc_state& s) {
  if (s.stored >= s.wanted) {
    s.done = true;
    return;
  }
  uint8_t* px = image_new<uint8_t>(s.width, s.height).release();
  std::memcpy(px, s.work.data(), s.work.size());
  s.vid.frames.push_back({0, px});
  ++s.stored;
  if (s.stored >= s.wanted) s.done = true;
}

// Skips the rest of a chunk that began at `start`; a size below the chunk
// head cannot be followed and ends the reading.
void skip_chunk(flc_state& s, size_t start, uint32_t size) {
  if (size < chunk_head)
    s.done = true;
  else
    skip_to(s.in, start + size);
}

void read_frame_chunk(flc_state& s) {
  cursor& in = s.in;
  uint16_t subs = rd16(in);
  skip_to(in, in.pos + 8);
  for (uint16_t i = 0; i < subs && !s.done && !in.ended; ++i) {
    size_t start = in.pos;
    uint32_t size = rd32(in);
    uint16_t type = rd16(in);
    if (type != sub_palette && type != sub_byte_run && type != sub_delta_word &&
        type != sub_delta_byte) {
      uint8_t next = rd8(in);
      if (type != chunk_delta_early || next != 0) {
        skip_chunk(s, start, size);
        continue;
      }
      type = sub_delta_word;
    }
    if (type == sub_palette) {
      read_palette(s);
      continue;
    }
    if (type != sub_byte_run && s.work.empty()) {  // a delta with nothing to change
      skip_chunk(s, start, size);
      continue;
    }
    if (type == sub_byte_run) {
      // A chunk too short to cover the frame cannot be a frame: nothing of
      // the frame's size is allocated for it.
      const size_t end = std::min<size_t>(start + size, in.length);
      if (end < in.pos || end - in.pos < byte_run_least(s.width, s.height)) {
        s.done = true;
        return;
      }
      read_byte_run(s, start + size);
    }
    else if (type == sub_delta_word)
      read_delta_word(s);
    else
      read_delta_byte(s);
    if (!in.ended) store_frame(s);
  }
}

}  // namespace

void flc_decode(const uint8_t* data, size_t length, const flc_limits& limits, shortvid8typ& vid) {
  vid.loaded = 0;
  if (!data || length < header_size) return;
  cursor in{data, length, 4};
  if (rd16(in) != flc_magic) return;
  uint16_t frames = rd16(in);
  uint16_t width = rd16(in);
  uint16_t height = rd16(in);
  if (!image_size_ok(width, height) || width > limits.width || height > limits.height) return;
  in.pos = 16;
  vid.loaded = 1;
  vid.speed = static_cast<int32_t>(rd32(in));
  vid.width = width;
  vid.height = height;
  int32_t count = std::max(0, std::min<int32_t>(limits.frames, frames));
  vid.frames.clear();
  flc_state s{{data, length, header_size}, width, height, {}, vid, 0, static_cast<size_t>(count)};
  while (!s.done && !s.in.ended && s.in.pos + 1 < length) {
    size_t start = s.in.pos;
    uint32_t size = rd32(s.in);
    uint16_t type = rd16(s.in);
    if (type == chunk_frame_early && s.in.pos < length && data[s.in.pos] == 0xF1) {
      rd8(s.in);
      type = chunk_frame;
    }
    if (type == chunk_frame)
      read_frame_chunk(s);
    else
      skip_chunk(s, start, size);
  }
  // Only complete frames are counted: the player never meets an empty slot.
  vid.frame_count = static_cast<int32_t>(s.stored);
}

void flc_decode(const uint8_t* data, size_t length, int32_t frame_limit, shortvid8typ& vid) {
  flc_decode(data, length, flc_limits{frame_limit}, vid);
}

void flc_read(const std::string& name, const flc_limits& limits, shortvid8typ& vid) {
  vid.loaded = 0;
  std::vector<uint8_t> data;
  if (!vfs_exists(name) || !file_read_bytes(name, file_bytes_all, data)) return;
  flc_decode(data.data(), data.size(), limits, vid);
}

void flc_read(const std::string& name, int32_t frame_limit, shortvid8typ& vid) {
  flc_read(name, flc_limits{frame_limit}, vid);
}
