// Image format registry: each format module (PNG, PCX, BMP, in that order)
// registers one record of callbacks at start; the loaders walk the records in
// registration order and hand the file to the first format whose probe accepts
// it, with no second try when that format then fails. Probes look at file
// contents only. Pixel buffers are top row first with no gap between rows,
// allocated with std::malloc and owned (std::free) by the caller. A palette
// buffer is 256 entries of blue, green, red and a spare byte (1,024 bytes).
// Colour key: with use_key on, a decoded pixel whose blue, green and red equal
// the key's gets alpha 0; opaque gives every other pixel alpha 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "foundation/vfs/file_bytes.h"
#include "foundation/text/kv_types.h"

// Pictures of more pixels than this, or of a size <= 0, are refused.
constexpr int64_t image_max_pixels = int64_t{64} * 1024 * 1024;
constexpr int image_palette_bytes = 1024;
constexpr crgb default_color_key{0, 0, 0};

// True when a width x height picture is one that the decoders accept.
bool image_size_ok(int64_t width, int64_t height);

// The largest picture the decoders take at present. The caller of a load
// bounds each picture by what its use can need, so that a larger one is
// refused from its header, before anything of its size is allocated.
struct image_bound {
  int64_t width = image_max_pixels;
  int64_t height = image_max_pixels;
};
// Sets the bound of the following decodes and returns the one it replaces,
// which the caller puts back when its load is done.
image_bound image_set_bound(const image_bound& bound);
const image_bound& image_current_bound();
// The decoders' size check: image_size_ok and within the bound in force. A
// size that only the bound refuses is noted for image_take_refusal.
bool image_decode_size_ok(int64_t width, int64_t height);
// The size of the picture the bound last refused, cleared by the taking;
// false when none was since the last take.
bool image_take_refusal(int64_t& width, int64_t& height);

// Owner of a pixel buffer while a decoder fills it.
struct image_free {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using image_buffer = std::unique_ptr<T, image_free>;

// n bytes for a decoder to fill (std::malloc; throws std::bad_alloc), a
// large buffer's pages mapped at once (plat_prefault).
void* image_alloc(size_t n);
// A width x height buffer of T (image_alloc). The size must have passed
// image_size_ok.
template <class T>
image_buffer<T> image_new(int64_t width, int64_t height) {
  size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(T);
  return image_buffer<T>(static_cast<T*>(image_alloc(n > 0 ? n : 1)));
}

// The neutral results a decoder sets before anything can fail.
template <class T>
void image_clear(int32_t& width, int32_t& height, T*& pixels) {
  width = 0;
  height = 0;
  pixels = nullptr;
}

// Gives a finished buffer to the caller: sets width, height and pixels and
// returns the pixels.
template <class T>
T* image_hand_over(image_buffer<T>& buffer, int64_t w, int64_t h, int32_t& width,
                   int32_t& height, T*& pixels) {
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  pixels = buffer.release();
  return pixels;
}

// Alpha 0 for each of the n pixels whose blue, green and red are the key's.
void image_apply_key(crgba* pixels, size_t n, const crgb& key);

// The callbacks of a format (the registry slots hold pointers to them).
using grfmt_probe = bool(const std::string& name);
using grfmt_load_rgba = crgba*(const std::string& name, bool use_key, bool opaque,
                               const crgb& key, int32_t& width, int32_t& height, crgba*& pixels,
                               int32_t extra);
using grfmt_load_indexed = uint8_t*(const std::string& name, bool use_key, bool opaque,
                                    const crgb& key, int32_t& width, int32_t& height,
                                    uint8_t*& pixels, uint8_t* palette, int32_t extra);
using grfmt_probe_memory = bool(const uint8_t* data, size_t length);
using grfmt_decode_rgba = crgba*(const uint8_t* data, size_t length, bool use_key, bool opaque,
                                 const crgb& key, int32_t& width, int32_t& height,
                                 crgba*& pixels, int32_t extra);
using grfmt_decode_indexed = uint8_t*(const uint8_t* data, size_t length, bool use_key,
                                      bool opaque, const crgb& key, int32_t& width,
                                      int32_t& height, uint8_t*& pixels, uint8_t* palette,
                                      int32_t extra);
using grfmt_probe_fn = grfmt_probe*;
using grfmt_load_rgba_fn = grfmt_load_rgba*;
using grfmt_load_indexed_fn = grfmt_load_indexed*;
using grfmt_probe_memory_fn = grfmt_probe_memory*;
using grfmt_decode_rgba_fn = grfmt_decode_rgba*;
using grfmt_decode_indexed_fn = grfmt_decode_indexed*;

// One registry entry; an empty slot means the format lacks that callback.
struct grfmt_rec {
  grfmt_probe_fn probe = nullptr;
  grfmt_probe_fn probe_paletted = nullptr;
  grfmt_load_rgba_fn load_rgba = nullptr;
  grfmt_load_indexed_fn load_indexed = nullptr;
  grfmt_probe_memory_fn probe_memory = nullptr;
  grfmt_probe_memory_fn probe_memory_paletted = nullptr;
  grfmt_decode_rgba_fn decode_memory_rgba = nullptr;
  grfmt_decode_indexed_fn decode_memory_indexed = nullptr;
};

// File forms of a format's memory callbacks: the file (or, for a probe, its
// first `prefix` bytes) is read through the VFS and handed over. A file that
// does not open gives false or nil (with pixels nil).
template <grfmt_probe_memory* probe, size_t prefix>
bool image_probe_file(const std::string& name) {
  std::vector<uint8_t> data;
  return file_read_bytes(name, prefix, data) && probe(data.data(), data.size());
}
template <grfmt_decode_rgba* decode>
crgba* image_load_file_rgba(const std::string& name, bool use_key, bool opaque, const crgb& key,
                            int32_t& width, int32_t& height, crgba*& pixels, int32_t extra) {
  pixels = nullptr;
  std::vector<uint8_t> data;
  if (!file_read_bytes(name, file_bytes_all, data)) return nullptr;
  return decode(data.data(), data.size(), use_key, opaque, key, width, height, pixels, extra);
}
template <grfmt_decode_indexed* decode>
uint8_t* image_load_file_indexed(const std::string& name, bool use_key, bool opaque,
                                 const crgb& key, int32_t& width, int32_t& height,
                                 uint8_t*& pixels, uint8_t* palette, int32_t extra) {
  pixels = nullptr;
  std::vector<uint8_t> data;
  if (!file_read_bytes(name, file_bytes_all, data)) return nullptr;
  return decode(data.data(), data.size(), use_key, opaque, key, width, height, pixels, palette,
                extra);
}

// Appends one entry. The arguments come in pairs swapped against the slots.
void register_image_format(grfmt_probe_fn probe_paletted, grfmt_probe_fn probe,
                           grfmt_load_indexed_fn load_indexed, grfmt_load_rgba_fn load_rgba,
                           grfmt_probe_memory_fn probe_memory_paletted,
                           grfmt_probe_memory_fn probe_memory,
                           grfmt_decode_indexed_fn decode_memory_indexed,
                           grfmt_decode_rgba_fn decode_memory_rgba);
// Empties the registry (program end).
void image_formats_release();
// True when a format's probe (32-bit or indexed) accepts the file.
bool image_probe_any(const std::string& name);

// The loaders: nil (pixels nil) for a name that does not exist or that no
// probe accepts, else what the first accepting format's loader gives, with
// the colour key and opaque alpha on. `extra` is passed through.
crgba* load_image_rgba(const std::string& name, int32_t& width, int32_t& height, const crgb& key,
                       crgba*& pixels, int32_t extra);
// Indices and the picture's palette in the caller's 1,024-byte buffer.
uint8_t* load_image_indexed(const std::string& name, int32_t& width, int32_t& height,
                            const crgb& key, uint8_t*& pixels, uint8_t* palette, int32_t extra);
// The same with default_color_key.
crgba* load_image_rgba_magenta(const std::string& name, int32_t& width, int32_t& height,
                               crgba*& pixels, int32_t extra);
uint8_t* load_image_indexed_magenta(const std::string& name, int32_t& width, int32_t& height,
                                    uint8_t*& pixels, uint8_t* palette, int32_t extra);
// load_image_indexed_magenta with a palette of its own (zeros where the file
// defines none), copied to pal as blue, green, red also when the load fails.
uint8_t* load_image_indexed_rgbpal(const std::string& name, int32_t& width, int32_t& height,
                                   uint8_t*& pixels, pallette3& pal, int32_t extra);
