// FLC animation reader (magic 0xAF12): every frame comes out as a complete
// picture of width x height palette indices, the palette once, as it stands
// after the whole file (256 entries of red, green, blue as the file stores
// them). Handles the 256-level palette, byte-run, word-oriented and
// byte-oriented delta chunks, and the frame and delta chunk heads that some
// writers put one byte early. Counts, skips and runs are bounded by the data
// and by the frame; frames are 64M pixels at most. A frame is only made when
// its byte-run chunk is long enough to cover it, and frame slots grow as
// frames arrive, so a file costs memory in proportion to what it holds and
// to the caller's limits.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

struct shortvid8frmtyp {
  uint32_t tag = 0;           // left 0 by the reader
  uint8_t* pixels = nullptr;  // width x height bytes, std::malloc; nil when not read
};

// A short 8-bit animation. Its owner frees every frame's pixels (std::free)
// before the record is filled again or dropped.
struct shortvid8typ {
  uint8_t loaded = 0;
  int32_t frame_count = 0;  // frames held: at most the frame limit and the header's count
  int32_t speed = 0;        // the header's value: milliseconds per frame
  int32_t width = 0, height = 0;
  std::vector<shortvid8frmtyp> frames;
  uint8_t palette[768] = {};
};

// What a caller needs of an animation: at most `frames` frames, none larger
// than width x height (a larger animation is not decoded).
struct flc_limits {
  int32_t frames = INT32_MAX;
  int32_t width = INT32_MAX, height = INT32_MAX;
};

// Decodes an FLC file held in memory into vid. A file with another magic, a
// short header, a size <= 0 or a size past the limits leaves loaded 0 and
// the other fields as they were; otherwise loaded is 1, and frame_count and
// frames hold the complete frames that the file supplies, up to the frame
// limit.
void flc_decode(const uint8_t* data, size_t length, const flc_limits& limits, shortvid8typ& vid);
void flc_decode(const uint8_t* data, size_t length, int32_t frame_limit, shortvid8typ& vid);

// Reads the named file and decodes it as flc_decode does; a missing file
// leaves loaded 0 and the rest of vid untouched.
void flc_read(const std::string& name, const flc_limits& limits, shortvid8typ& vid);
void flc_read(const std::string& name, int32_t frame_limit, shortvid8typ& vid);
