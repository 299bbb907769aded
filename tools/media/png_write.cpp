/*
 * Turns a palette picture into PNG bytes and writes them to disk. png_encode appends to one buffer
 * the signature, header, palette, compressed rows and end mark, with put_chunk framing each part
 * after the signature. Failed compression or writing throws.
 */
#include "tools/media/png_write.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

image8 make_image8(int width, int height, uint8_t fill) {
  image8 img;
  img.width = width;
  img.height = height;
  img.px.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
  return img;
}

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  // Most significant byte first, as PNG requires: 640 goes out as 00 00 02 80.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void put_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and data but not the length, so start is taken after the length
  // is written.
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put_u32(out, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> deflate_rows(const image8& img) {
  std::vector<uint8_t> raw;
  // One extra byte a row for the filter mark: 300 x 250 pixels make 75250 bytes.
  raw.reserve(img.px.size() + static_cast<size_t>(img.height));
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0);  // filter: none
    auto row = img.px.begin() + static_cast<ptrdiff_t>(y) * img.width;
    raw.insert(raw.end(), row, row + img.width);
  }
  // The worst-case size; compress2 replaces len with the size really used, and the buffer is then
  // cut to it.
  uLongf len = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(len);
  if (compress2(packed.data(), &len, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  packed.resize(len);
  return packed;
}

}  // namespace

std::vector<uint8_t> png_encode(const image8& img, const palette_bgr& pal) {
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> out(signature, signature + 8);
  std::vector<uint8_t> ihdr;
  put_u32(ihdr, static_cast<uint32_t>(img.width));
  put_u32(ihdr, static_cast<uint32_t>(img.height));
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, deflate, no filter set, no interlace
  put_chunk(out, "IHDR", ihdr);
  std::vector<uint8_t> plte;
  // PNG wants red, green, blue, so the fields are picked by name, not copied in palette_bgr's
  // order.
  for (const auto& c : pal) plte.insert(plte.end(), {c.r, c.g, c.b});
  put_chunk(out, "PLTE", plte);
  put_chunk(out, "IDAT", deflate_rows(img));
  put_chunk(out, "IEND", {});
  return out;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path p(path);
  // A bare file name has no parent folder to create.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed through the write, so this test catches it too.
  if (!f) throw std::runtime_error("cannot write " + path);
}

void write_png(const std::string& path, const image8& img, const palette_bgr& pal) {
  write_file(path, png_encode(img, pal));
}
