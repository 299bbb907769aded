#include "foundation/codecs/png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "foundation/text/byte_order.h"

namespace {

constexpr uint8_t png_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t signature_size = 8;
constexpr size_t max_palette = 256;

enum : uint8_t { colour_grey = 0, colour_rgb = 2, colour_palette = 3, colour_rgba = 6 };

bool is_type(const uint8_t* p, const char* type) { return std::memcmp(p, type, 4) == 0; }

struct idat_part {
  const uint8_t* data;
  size_t length;
};

// What the chunk walk found; pointers into the file data.
struct png_layout {
  int64_t width = 0, height = 0;
  uint8_t depth = 0, colour = 0;
  bool have_header = false;
  std::vector<idat_part> idat;
  const uint8_t* plte = nullptr;
  size_t plte_entries = 0;
  size_t row_bytes = 0;
  size_t filter_bpp = 1;
};

// Walks the chunks from byte 8; a chunk that runs past the end is cut there
// and ends the walk.
void walk_chunks(const uint8_t* data, size_t length, png_layout& png) {
  size_t pos = signature_size;
  while (pos + 8 <= length) {
    uint32_t declared = be32(data + pos);
    const uint8_t* type = data + pos + 4;
    const uint8_t* body = data + pos + 8;
    size_t avail = length - pos - 8;
    size_t n = declared < avail ? declared : avail;
    if (is_type(type, "IHDR") && n >= 10) {
      png.width = be32(body);
      png.height = be32(body + 4);
      png.depth = body[8];
      png.colour = body[9];
      png.have_header = true;
    } else if (is_type(type, "IDAT")) {
      png.idat.push_back({body, n});
    } else if (is_type(type, "PLTE")) {
      png.plte = body;
      png.plte_entries = n / 3 < max_palette ? n / 3 : max_palette;
    }
    if (declared >= avail) break;
    pos += 8 + size_t{declared} + 4;
  }
}

// Bits per pixel of an accepted colour type and depth; 0 for the rest.
int pixel_bits(uint8_t colour, uint8_t depth) {
  bool packed = depth == 1 || depth == 2 || depth == 4 || depth == 8;
  switch (colour) {
    case colour_grey:
    case colour_palette:
      return packed ? depth : 0;
    case colour_rgb:
      return depth == 8 ? 24 : 0;
    case colour_rgba:
      return depth == 8 ? 32 : 0;
    default:
      return 0;
  }
}

// DEFLATE makes at most about 1032 bytes of one: image data that cannot
// inflate to the declared rows is refused before anything of their size is
// allocated.
constexpr uint64_t deflate_max_ratio = 1032;

bool idat_can_hold(const png_layout& png) {
  uint64_t stored = 0;
  for (const idat_part& p : png.idat) stored += p.length;
  const uint64_t rows = static_cast<uint64_t>(png.height) * (png.row_bytes + 1);
  return rows <= (stored + 1) * deflate_max_ratio;
}

bool read_layout(const uint8_t* data, size_t length, png_layout& png) {
  if (!data || length < signature_size) return false;
  walk_chunks(data, length, png);
  int bits = pixel_bits(png.colour, png.depth);
  if (!png.have_header || bits == 0 || !image_decode_size_ok(png.width, png.height)) return false;
  png.row_bytes = static_cast<size_t>((png.width * bits + 7) / 8);
  png.filter_bpp = bits >= 8 ? static_cast<size_t>(bits / 8) : 1;
  return idat_can_hold(png);
}

// The zlib stream over the IDAT parts in file order, inflated raw past its
// two-byte header: the check value at its end is never looked at, so zlib need
// not sum the output for it.
struct inflater {
  z_stream z{};
  const png_layout& png;
  size_t part = 0;
  bool finished = false;
};

// Makes the next IDAT part the input; false when there is none.
bool next_part(inflater& f) {
  if (f.part == f.png.idat.size()) return false;
  const idat_part& p = f.png.idat[f.part++];
  f.z.next_in = const_cast<Bytef*>(p.data);
  f.z.avail_in = static_cast<uInt>(p.length);
  return true;
}

// Takes the zlib header off the input (a part may hold only its first byte).
// False where zlib's own reading would give no output: a failed header check,
// a method other than deflate, a window over 32K, or a preset dictionary.
bool take_zlib_header(inflater& f) {
  uint8_t h[2];
  for (size_t got = 0; got < 2;) {
    if (f.z.avail_in == 0) {
      if (!next_part(f)) return false;
      continue;
    }
    h[got++] = *f.z.next_in++;
    --f.z.avail_in;
  }
  const bool checked = (h[0] * 256 + h[1]) % 31 == 0;
  const bool deflate = (h[0] & 15) == Z_DEFLATED && (h[0] >> 4) + 8 <= MAX_WBITS;
  const bool dictionary = (h[1] & 0x20) != 0;
  return checked && deflate && !dictionary;
}

// Fills n bytes of out from the stream; false when it ends (or is damaged)
// first.
bool inflate_into(inflater& f, uint8_t* out, size_t n) {
  f.z.next_out = out;
  f.z.avail_out = static_cast<uInt>(n);
  while (!f.finished && f.z.avail_out > 0) {
    if (f.z.avail_in == 0) {
      if (!next_part(f)) break;
      continue;
    }
    if (inflate(&f.z, Z_NO_FLUSH) != Z_OK) f.finished = true;
  }
  return f.z.avail_out == 0;
}

uint8_t paeth(uint8_t a, uint8_t b, uint8_t c) {
  int pa = std::abs(b - c);
  int pb = std::abs(a - c);
  int pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes one row's filter in place; `up` is the reconstructed row above.
template <size_t bpp>
void unfilter_row(uint8_t kind, uint8_t* row, const uint8_t* up, size_t n) {
  size_t lead = bpp < n ? bpp : n;
  switch (kind) {
    case 1:
      for (size_t i = bpp; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      break;
    case 2:
      for (size_t i = 0; i < n; ++i) row[i] = static_cast<uint8_t>(row[i] + up[i]);
      break;
    case 3:
      for (size_t i = 0; i < lead; ++i) row[i] = static_cast<uint8_t>(row[i] + (up[i] >> 1));
      for (size_t i = bpp; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + up[i]) >> 1));
      break;
    case 4:
      for (size_t i = 0; i < lead; ++i) row[i] = static_cast<uint8_t>(row[i] + up[i]);
      for (size_t i = bpp; i < n; ++i)
        row[i] = static_cast<uint8_t>(row[i] + paeth(row[i - bpp], up[i], up[i - bpp]));
      break;
    default:  // 0, and unknown filters leave the row as it is
      break;
  }
}

void unfilter(size_t bpp, uint8_t kind, uint8_t* row, const uint8_t* up, size_t n) {
  switch (bpp) {
    case 3:
      return unfilter_row<3>(kind, row, up, n);
    case 4:
      return unfilter_row<4>(kind, row, up, n);
    default:
      return unfilter_row<1>(kind, row, up, n);
  }
}

// Rows are inflated a band of up to this many bytes at a time: zlib decodes
// fast only while 258 or more bytes of output room are left, and copies no
// more than the last 32K of a call's output into its window.
constexpr size_t band_bytes = 64 * 1024;

// Inflates and unfilters the picture a band of rows at a time, handing each
// row (without its filter byte) to emit(y, row). False when zlib cannot be
// set up or the data ends before the last row: a picture with rows missing is
// damaged. The last row has a call of its own: data used up by its start
// lacks at least its check value, and is refused like any that ends early,
// even where zlib still holds the bits for the row.
template <class Emit>
bool for_each_row(const png_layout& png, Emit&& emit) {
  inflater f{{}, png};
  if (inflateInit2(&f.z, -MAX_WBITS) != Z_OK) return false;
  const size_t stride = png.row_bytes + 1;
  const size_t height = static_cast<size_t>(png.height);
  const size_t band_rows = std::min(height, std::max<size_t>(1, band_bytes / stride));
  // The band's rows follow the row above them, the band before's last row;
  // inflate fills a band before it is read, so only the first row above is
  // cleared. The buffer is kept from one picture to the next: taken afresh,
  // its pages were faulted in again for every picture.
  static std::vector<uint8_t> kept_rows;
  if (kept_rows.size() < (band_rows + 1) * stride) kept_rows.resize((band_rows + 1) * stride);
  uint8_t* const above = kept_rows.data();
  std::memset(above, 0, stride);
  uint8_t* band = above + stride;
  bool whole = take_zlib_header(f);
  for (size_t y = 0; whole && y < height;) {
    const size_t n = y + 1 == height ? 1 : std::min(band_rows, height - 1 - y);
    whole = inflate_into(f, band, n * stride);
    if (!whole) break;
    for (uint8_t* line = band; line < band + n * stride; line += stride, ++y) {
      unfilter(png.filter_bpp, line[0], line + 1, line + 1 - stride, png.row_bytes);
      emit(y, line + 1);
    }
    std::memcpy(above, band + (n - 1) * stride, stride);
  }
  inflateEnd(&f.z);
  return whole;
}

// Sample x of a row packed at `depth` bits, most significant bits first.
uint8_t sample(const uint8_t* row, size_t x, uint8_t depth) {
  if (depth == 8) return row[x];
  size_t bit = x * depth;
  return static_cast<uint8_t>((row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1u << depth) - 1));
}

// Factor that takes a grey sample of `depth` bits to the 0..255 scale.
uint8_t grey_scale(uint8_t depth) { return static_cast<uint8_t>(255 / ((1u << depth) - 1)); }

void row_to_rgba(const png_layout& png, const uint8_t* row, crgba* out, const crgb* pal,
                 uint8_t alpha) {
  size_t w = static_cast<size_t>(png.width);
  switch (png.colour) {
    case colour_rgba:
      for (size_t x = 0; x < w; ++x, row += 4) out[x] = {row[2], row[1], row[0], row[3]};
      break;
    case colour_rgb:
      for (size_t x = 0; x < w; ++x, row += 3) out[x] = {row[2], row[1], row[0], alpha};
      break;
    case colour_palette:
      for (size_t x = 0; x < w; ++x) {
        crgb c = pal[sample(row, x, png.depth)];
        out[x] = {c.b, c.g, c.r, alpha};
      }
      break;
    default: {
      uint8_t scale = grey_scale(png.depth);
      for (size_t x = 0; x < w; ++x) {
        uint8_t v = static_cast<uint8_t>(sample(row, x, png.depth) * scale);
        out[x] = {v, v, v, alpha};
      }
    }
  }
}

// The indexed output of a grey sample: 1 bit gives 0 or 255, 2 bits the
// value times 64, 4 and 8 bits the value itself.
uint8_t grey_index(uint8_t v, uint8_t depth) {
  if (depth == 1) return v ? 255 : 0;
  return depth == 2 ? static_cast<uint8_t>(v * 64) : v;
}

void row_to_indexed(const png_layout& png, const uint8_t* row, uint8_t* out) {
  size_t w = static_cast<size_t>(png.width);
  if (png.colour == colour_rgb) {
    for (size_t x = 0; x < w; ++x) out[x] = row[3 * x];
  } else if (png.depth == 8) {
    std::memcpy(out, row, w);  // palette and grey alike: the sample is the index
  } else if (png.colour == colour_palette) {
    for (size_t x = 0; x < w; ++x) out[x] = sample(row, x, png.depth);
  } else {
    for (size_t x = 0; x < w; ++x) out[x] = grey_index(sample(row, x, png.depth), png.depth);
  }
}

}  // namespace

bool png_probe_memory(const uint8_t* data, size_t length) {
  return data && length >= 9 && std::memcmp(data, png_signature, signature_size) == 0;
}

bool png_probe_memory_paletted(const uint8_t* data, size_t length) {
  if (!png_probe_memory(data, length)) return false;
  for (size_t pos = signature_size; pos + 8 <= length;) {
    uint32_t n = be32(data + pos);
    if (n == 0) return false;
    if (is_type(data + pos + 4, "PLTE")) return true;
    pos += 8 + size_t{n} + 4;
  }
  return false;
}

crgba* png_decode_memory_rgba(const uint8_t* data, size_t length, bool use_key, bool opaque,
                              const crgb& key, int32_t& width, int32_t& height, crgba*& pixels,
                              int32_t /*extra*/) {
  image_clear(width, height, pixels);
  png_layout png;
  if (!read_layout(data, length, png)) return nullptr;
  crgb pal[max_palette] = {};
  for (size_t i = 0; i < png.plte_entries; ++i)
    pal[i] = {png.plte[3 * i + 2], png.plte[3 * i + 1], png.plte[3 * i]};
  size_t w = static_cast<size_t>(png.width);
  image_buffer<crgba> out = image_new<crgba>(png.width, png.height);
  uint8_t alpha = opaque ? 255 : 0;
  bool keyed = use_key && png.colour != colour_rgba;
  bool ok = for_each_row(png, [&](size_t y, const uint8_t* row) {
    crgba* line = out.get() + y * w;
    row_to_rgba(png, row, line, pal, alpha);
    if (keyed) image_apply_key(line, w, key);
  });
  return ok ? image_hand_over(out, png.width, png.height, width, height, pixels) : nullptr;
}

uint8_t* png_decode_memory_indexed(const uint8_t* data, size_t length, bool /*use_key*/,
                                   bool /*opaque*/, const crgb& /*key*/, int32_t& width,
                                   int32_t& height, uint8_t*& pixels, uint8_t* palette,
                                   int32_t /*extra*/) {
  image_clear(width, height, pixels);
  png_layout png;
  if (!read_layout(data, length, png) || png.colour == colour_rgba) return nullptr;
  for (size_t i = 0; i < png.plte_entries; ++i) {
    palette[4 * i] = png.plte[3 * i + 2];
    palette[4 * i + 1] = png.plte[3 * i + 1];
    palette[4 * i + 2] = png.plte[3 * i];
  }
  size_t w = static_cast<size_t>(png.width);
  image_buffer<uint8_t> out = image_new<uint8_t>(png.width, png.height);
  bool ok = for_each_row(
      png, [&](size_t y, const uint8_t* row) { row_to_indexed(png, row, out.get() + y * w); });
  return ok ? image_hand_over(out, png.width, png.height, width, height, pixels) : nullptr;
}

void png_init() {
  register_image_format(image_probe_file<png_probe_memory_paletted, file_bytes_all>,
                        image_probe_file<png_probe_memory, 9>,
                        image_load_file_indexed<png_decode_memory_indexed>,
                        image_load_file_rgba<png_decode_memory_rgba>, nullptr, png_probe_memory,
                        nullptr, png_decode_memory_rgba);
}
