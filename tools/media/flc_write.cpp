#include "tools/media/flc_write.h"

#include <stdexcept>

#include "foundation/text/byte_order.h"

namespace {

constexpr uint16_t flc_magic = 0xAF12;
constexpr uint16_t frame_magic = 0xF1FA;
constexpr uint16_t colour_256 = 4;
constexpr uint16_t byte_run = 15;
constexpr size_t header_size = 128;

void add16(std::vector<uint8_t>& out, uint16_t v) {
  out.resize(out.size() + 2);
  put_le16(&out[out.size() - 2], v);
}
void add32(std::vector<uint8_t>& out, uint32_t v) {
  out.resize(out.size() + 4);
  put_le32(&out[out.size() - 4], v);
}

// Opens a chunk of the type; close_chunk writes its size (padded to even).
size_t open_chunk(std::vector<uint8_t>& out, uint16_t type) {
  size_t start = out.size();
  add32(out, 0);
  add16(out, type);
  return start;
}
void close_chunk(std::vector<uint8_t>& out, size_t start) {
  if ((out.size() - start) % 2 != 0) out.push_back(0);
  put_le32(&out[start], static_cast<uint32_t>(out.size() - start));
}

void add_palette(std::vector<uint8_t>& out, const palette_bgr& pal) {
  size_t c = open_chunk(out, colour_256);
  add16(out, 1);     // one packet
  out.push_back(0);  // skipping no entries
  out.push_back(0);  // 0 counts as 256
  for (const crgb& e : pal) out.insert(out.end(), {e.r, e.g, e.b});
  close_chunk(out, c);
}

// One row as packets: runs of three or more equal bytes repeat (count > 0),
// the rest is copied (count < 0), at most 127 bytes a packet.
void add_row(std::vector<uint8_t>& out, const uint8_t* row, size_t width) {
  size_t packets_at = out.size();
  out.push_back(0);
  size_t packets = 0, x = 0;
  while (x < width) {
    size_t run = 1;
    while (x + run < width && run < 127 && row[x + run] == row[x]) ++run;
    if (run >= 3) {
      out.push_back(static_cast<uint8_t>(run));
      out.push_back(row[x]);
      x += run;
    } else {
      size_t end = x;
      while (end < width && end - x < 127) {
        if (end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
        ++end;
      }
      out.push_back(static_cast<uint8_t>(-static_cast<int>(end - x)));
      out.insert(out.end(), row + x, row + end);
      x = end;
    }
    ++packets;
  }
  // The count is a byte; readers that need it are met for rows below 256 packets.
  out[packets_at] = static_cast<uint8_t>(packets > 255 ? 255 : packets);
}

void add_frame(std::vector<uint8_t>& out, const image8& f, const palette_bgr* pal) {
  size_t frame = open_chunk(out, frame_magic);
  add16(out, pal ? 2 : 1);
  out.resize(out.size() + 8, 0);
  if (pal) add_palette(out, *pal);
  size_t run = open_chunk(out, byte_run);
  for (int y = 0; y < f.height; ++y)
    add_row(out, f.px.data() + static_cast<size_t>(y) * f.width, static_cast<size_t>(f.width));
  close_chunk(out, run);
  close_chunk(out, frame);
}

}  // namespace

std::vector<uint8_t> flc_file_bytes(const std::vector<image8>& frames, uint32_t speed_ms, const palette_bgr& pal) {
  if (frames.empty() || frames.size() > 0xFFFF) throw std::invalid_argument("flc: frame count");
  const int w = frames[0].width, h = frames[0].height;
  if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) throw std::invalid_argument("flc: frame size");
  for (const image8& f : frames)
    if (f.width != w || f.height != h || f.px.size() != static_cast<size_t>(w) * h)
      throw std::invalid_argument("flc: frames of different sizes");
  std::vector<uint8_t> out(header_size, 0);
  put_le16(&out[4], flc_magic);
  put_le16(&out[6], static_cast<uint16_t>(frames.size()));
  put_le16(&out[8], static_cast<uint16_t>(w));
  put_le16(&out[10], static_cast<uint16_t>(h));
  put_le16(&out[12], 8);  // bits per pixel
  put_le16(&out[14], 3);  // flags: written completely
  put_le32(&out[16], speed_ms);
  put_le32(&out[80], static_cast<uint32_t>(header_size));  // offset of the first frame
  for (size_t i = 0; i < frames.size(); ++i) {
    if (i == 1) put_le32(&out[84], static_cast<uint32_t>(out.size()));  // offset of the second
    add_frame(out, frames[i], i == 0 ? &pal : nullptr);
  }
  put_le32(&out[0], static_cast<uint32_t>(out.size()));
  return out;
}
