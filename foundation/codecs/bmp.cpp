/*
 * Decodes BMP images held in memory to colour pixels or palette indices, and builds 8-bit BMP
 * files from indices. Both decoders let read_layout check the headers and sizes, then turn the
 * stored rows over into a new buffer and hand it to the caller at the end. Encoding assembles the
 * complete file in a vector before bmp_write8 opens anything. The decoders and their probes reach
 * the rest of the program through the image registry.
 */
#include "foundation/codecs/bmp.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "foundation/text/byte_order.h"
#include "foundation/vfs/vfs.h"


namespace {

constexpr size_t file_header_size = 14;
constexpr size_t info_header_size = 40;
constexpr size_t headers_size = file_header_size + info_header_size;
constexpr uint32_t written_data_offset = headers_size + 1024;
constexpr uint32_t written_pixels_per_metre = 1000;

bool depth_known(uint16_t bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

// The pointers lead into the caller's file data and own nothing, so that data must outlive the
// layout. The stride is the length of a stored row with its padding.
struct bmp_layout {
  int64_t width = 0, height = 0;
  uint16_t bpp = 0;
  const uint8_t* table = nullptr;
  size_t table_bytes = 0;  // present in the file, at most 1,024
  const uint8_t* rows = nullptr;
  size_t stride = 0;
};

// On false the layout may be partly filled and must not be used.
bool read_layout(const uint8_t* data, size_t length, bmp_layout& bmp) {
  // The probe ensures 54 bytes, which covers the header reads below.
  if (!bmp_probe_memory(data, length)) return false;
  bmp.bpp = le16(data + 28);
  bmp.width = static_cast<int32_t>(le32(data + 18));
  // Read as signed, so a top-down file shows up as a negative height in the size check instead of
  // a huge positive one.
  bmp.height = static_cast<int32_t>(le32(data + 22));
  if (!image_decode_size_ok(bmp.width, bmp.height)) return false;
  uint64_t used = le32(data + 46);
  // Four bytes per colour: 16 colours used give 64. The count is widened to 64 bits, so a very
  // large one cannot wrap round to a small table.
  uint64_t table = used ? used * 4 : bmp.bpp == 8 ? 1024 : bmp.bpp == 4 ? 64 : bmp.bpp == 1 ? 8 : 0;
  size_t avail = length - headers_size;
  bmp.table = data + headers_size;
  bmp.table_bytes = static_cast<size_t>(table < avail ? table : avail);
  // Limits what is read as colours, not where the rows start: with 300 colours used, 1,024 bytes
  // count as palette but the rows still begin after all 1,200.
  if (bmp.table_bytes > 1024) bmp.table_bytes = 1024;
  if (table > avail) return false;
  // Pixel data size: the image size field, else file size minus data offset.
  int64_t size = le32(data + 34);
  if (size == 0) size = int64_t{le32(data + 2)} - le32(data + 10);
  size_t rest = avail - static_cast<size_t>(table);
  // Rows are padded to whole groups of four bytes: 5 pixels at 24 bits are 15 bytes and take 16.
  bmp.stride = static_cast<size_t>((bmp.width * bmp.bpp + 31) / 32 * 4);
  uint64_t need = uint64_t{bmp.stride} * static_cast<uint64_t>(bmp.height);
  // Both the size the header claims and the bytes really present must cover the rows, as the
  // decoders read them without further checks.
  if (size < 0 || static_cast<uint64_t>(size) < need || rest < need) return false;
  bmp.rows = bmp.table + table;
  return true;
}

// Index of pixel x in a stored row of 1, 4 or 8 bits.
uint8_t index_at(const uint8_t* row, size_t x, uint16_t bpp) {
  // Pixels are packed from the high bits down: at 4 bits the byte 0xA3 gives 10 and then 3, and at
  // 1 bit pixel 0 is the top bit.
  if (bpp == 8) return row[x];
  if (bpp == 4) return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
  return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

void row_to_rgba(const bmp_layout& bmp, const uint8_t* row, crgba* out, const crgb* table,
                 uint8_t alpha) {
  size_t w = static_cast<size_t>(bmp.width);
  for (size_t x = 0; x < w; ++x) {
    switch (bmp.bpp) {
      case 32:
        out[x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
        break;
      case 24:
        out[x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2], alpha};
        break;
      case 1: {
        uint8_t v = index_at(row, x, 1) ? 255 : 0;
        out[x] = {v, v, v, alpha};
        break;
      }
      default: {
        crgb c = table[index_at(row, x, bmp.bpp)];
        out[x] = {c.b, c.g, c.r, alpha};
      }
    }
  }
}

}  // namespace

bool bmp_probe_memory(const uint8_t* data, size_t length) {
  // The length is tested before the header bytes are read. 0x4D42 is "BM" read as a little-endian
  // number.
  return data && length >= headers_size && le16(data) == 0x4D42 && depth_known(le16(data + 28));
}

bool bmp_probe_memory_paletted(const uint8_t* data, size_t length) {
  return bmp_probe_memory(data, length) && le16(data + 28) <= 8;
}

crgba* bmp_decode_memory_rgba(const uint8_t* data, size_t length, bool use_key, bool opaque,
                              const crgb& key, int32_t& width, int32_t& height, crgba*& pixels,
                              int32_t /*extra*/) {
  image_clear(width, height, pixels);
  bmp_layout bmp;
  if (!read_layout(data, length, bmp)) return nullptr;
  // Has all 256 entries whatever the file supplies, so an 8-bit index always falls inside the
  // array.
  crgb table[256] = {};
  for (size_t i = 0; i < bmp.table_bytes / 4; ++i)
    table[i] = {bmp.table[4 * i], bmp.table[4 * i + 1], bmp.table[4 * i + 2]};
  size_t w = static_cast<size_t>(bmp.width), h = static_cast<size_t>(bmp.height);
  image_buffer<crgba> out = image_new<crgba>(bmp.width, bmp.height);
  uint8_t alpha = opaque ? 255 : 0;
  bool keyed = use_key && bmp.bpp != 32;
  for (size_t r = 0; r < h; ++r) {
    crgba* line = out.get() + (h - 1 - r) * w;
    row_to_rgba(bmp, bmp.rows + r * bmp.stride, line, table, alpha);
    // Works on finished pixels, so it has to follow the conversion, which sets their alpha.
    if (keyed) image_apply_key(line, w, key);
  }
  return image_hand_over(out, bmp.width, bmp.height, width, height, pixels);
}

uint8_t* bmp_decode_memory_indexed(const uint8_t* data, size_t length, bool /*use_key*/,
                                   bool /*opaque*/, const crgb& /*key*/, int32_t& width,
                                   int32_t& height, uint8_t*& pixels, uint8_t* palette,
                                   int32_t /*extra*/) {
  image_clear(width, height, pixels);
  bmp_layout bmp;
  // The narrower probe must reject 24 and 32 bits here, because index_at would treat such rows as
  // 1-bit ones.
  if (!bmp_probe_memory_paletted(data, length) || !read_layout(data, length, bmp)) return nullptr;
  // Copies just the bytes found in the file: a table of 16 colours sets 64 bytes and leaves the
  // rest of the caller's palette as it was.
  std::memcpy(palette, bmp.table, bmp.table_bytes);
  size_t w = static_cast<size_t>(bmp.width), h = static_cast<size_t>(bmp.height);
  image_buffer<uint8_t> out = image_new<uint8_t>(bmp.width, bmp.height);
  for (size_t r = 0; r < h; ++r) {
    const uint8_t* row = bmp.rows + r * bmp.stride;
    uint8_t* line = out.get() + (h - 1 - r) * w;
    for (size_t x = 0; x < w; ++x) line[x] = index_at(row, x, bmp.bpp);
  }
  return image_hand_over(out, bmp.width, bmp.height, width, height, pixels);
}

bool bmp_encode8(const uint8_t* pixels, int32_t width, int32_t height, bool flip_rows,
                 bool swap_rb, const uint8_t* palette, std::vector<uint8_t>& out) {
  out.clear();
  if (!pixels || !palette || !image_size_ok(width, height)) return false;
  size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  // Rounds the row up to a multiple of four, so a width of 5 takes 8 bytes.
  size_t padded = (w + 3) & ~size_t{3};
  // The zero fill also supplies the row padding and the header fields not set below. One of them
  // is the image size, for which read_layout then falls back on file size minus data offset.
  out.assign(written_data_offset + padded * h, 0);
  out[0] = 'B';
  out[1] = 'M';
  put_le32(out.data() + 2, static_cast<uint32_t>(out.size()));
  put_le32(out.data() + 10, written_data_offset);
  put_le32(out.data() + 14, info_header_size);
  put_le32(out.data() + 18, static_cast<uint32_t>(width));
  put_le32(out.data() + 22, static_cast<uint32_t>(height));
  put_le16(out.data() + 26, 1);
  put_le16(out.data() + 28, 8);
  put_le32(out.data() + 38, written_pixels_per_metre);
  put_le32(out.data() + 42, written_pixels_per_metre);
  uint8_t* pal = out.data() + headers_size;
  std::memcpy(pal, palette, 1024);
  // Swaps in the copy inside the file, so the caller's palette stays unchanged.
  if (swap_rb)
    for (size_t i = 0; i < 256; ++i) std::swap(pal[4 * i], pal[4 * i + 2]);
  for (size_t r = 0; r < h; ++r) {
    // The file wants the bottom row first, so rows given top first are taken from the end;
    // otherwise they are copied in the order given.
    const uint8_t* src = pixels + (flip_rows ? h - 1 - r : r) * w;
    std::memcpy(out.data() + written_data_offset + r * padded, src, w);
  }
  return true;
}

// The paletted probe is paired with the index loader and the general probe with the colour loader;
// a 24-bit file passes just the second.
void bmp_init() {
  register_image_format(image_probe_file<bmp_probe_memory_paletted, headers_size>,
                        image_probe_file<bmp_probe_memory, headers_size>,
                        image_load_file_indexed<bmp_decode_memory_indexed>,
                        image_load_file_rgba<bmp_decode_memory_rgba>, nullptr, nullptr, nullptr,
                        nullptr);
}

bool bmp_write8(const std::string& name, const uint8_t* pixels, int32_t width, int32_t height,
                bool flip_rows, bool swap_rb, const uint8_t* palette) {
  std::vector<uint8_t> file;
  // Encoding before opening means that a refused picture leaves an existing file of that name
  // untouched.
  if (!bmp_encode8(pixels, width, height, flip_rows, swap_rb, palette, file)) return false;
  vfile f;
  if (vfs_open(f, name, vfs_mode_create) != vfs_ok) return false;
  int32_t written = 0;
  try {
    written = vfs_write(f, file.data(), static_cast<int32_t>(file.size()));
  } catch (...) {
    // Closes the file on this path too before the exception goes on to the caller.
    vfs_close(f);
    throw;
  }
  vfs_close(f);
  // A short write is reported as false, but what was written is not removed here.
  return written == static_cast<int32_t>(file.size());
}
