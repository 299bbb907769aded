/*
 * Decodes an 8-bit PCX held in memory into one index per pixel plus a blue, green, red palette.
 * The decoder takes the size from the header, unpack expands the runs and reports where they end,
 * and the palette search starts from there. The pixel buffer is handed to the caller only once
 * picture and palette are both complete.
 */
#include "foundation/codecs/pcx.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/text/byte_order.h"

namespace {

constexpr size_t header_size = 128;
constexpr uint8_t palette_marker = 12;
constexpr size_t palette_file_bytes = 768;

// Run-length decodes `count` bytes from data[pos..length); the position after
// the picture, or 0 when the data ends first.
size_t unpack(const uint8_t* data, size_t length, size_t pos, uint8_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    if (pos >= length) return 0;
    uint8_t b = data[pos++];
    size_t run = 1;
    if (b >= 0xC0) {
      if (pos >= length) return 0;
      // 0xC5 0x07 gives five bytes of 7; a count of zero writes nothing but still uses up both
      // bytes.
      run = b & 0x3F;
      b = data[pos++];
    }
    // Cuts a run that would write past the picture's end.
    if (run > count - done) run = count - done;
    std::memset(out + done, b, run);
    done += run;
  }
  return pos;
}

}  // namespace

bool pcx_probe_memory_paletted(const uint8_t* data, size_t length) {
  return data && length >= header_size + 1 && data[0] == 0x0A && data[2] == 1 && data[3] == 8;
}

uint8_t* pcx_decode_memory_indexed(const uint8_t* data, size_t length, bool /*use_key*/,
                                   bool /*opaque*/, const crgb& /*key*/, int32_t& width,
                                   int32_t& height, uint8_t*& pixels, uint8_t* palette,
                                   int32_t /*extra*/) {
  pixels = nullptr;
  if (!data || length < header_size || data[3] != 8) return nullptr;
  // Corners are inclusive, so 0 to 639 gives 640; signed 64-bit keeps reversed corners from
  // wrapping.
  int64_t w = int64_t{le16(data + 8)} - le16(data + 4) + 1;
  int64_t h = int64_t{le16(data + 10)} - le16(data + 6) + 1;
  if (!image_decode_size_ok(w, h)) return nullptr;
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  size_t count = static_cast<size_t>(w * h);
  image_buffer<uint8_t> out = image_new<uint8_t>(w, h);
  size_t pos = unpack(data, length, header_size, out.get(), count);
  // 0 can only mean failure, as decoding starts at byte 128.
  if (pos == 0) return nullptr;
  while (pos < length && data[pos] != palette_marker) ++pos;
  // Also catches a marker that was not found, when pos equals length.
  if (length - pos < palette_file_bytes + 1) return nullptr;
  const uint8_t* pal = data + pos + 1;
  for (size_t i = 0; i < 256; ++i) {
    palette[4 * i] = pal[3 * i + 2];
    palette[4 * i + 1] = pal[3 * i + 1];
    palette[4 * i + 2] = pal[3 * i];
  }
  return image_hand_over(out, w, h, width, height, pixels);
}

void pcx_init() {
  register_image_format(image_probe_file<pcx_probe_memory_paletted, header_size + 1>, nullptr,
                        image_load_file_indexed<pcx_decode_memory_indexed>, nullptr, nullptr,
                        nullptr, nullptr, nullptr);
}
