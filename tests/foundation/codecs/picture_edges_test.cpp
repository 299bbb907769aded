// Hand-made and damaged pictures: refusals, bounds and the rules of each
// format that the tool-written fixtures do not reach.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "support/test_support.h"

namespace {

using bytes = std::vector<uint8_t>;

void put_be32(bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
void put_le(bytes& b, size_t at, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void png_chunk(bytes& b, const char* type, const bytes& data) {
  put_be32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), data.begin(), data.end());
  put_be32(b, 0);  // CRCs are not checked
}

bytes ihdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour) {
  bytes d;
  put_be32(d, w);
  put_be32(d, h);
  d.insert(d.end(), {depth, colour, 0, 0, 0});
  return d;
}

bytes zlib_of(const bytes& raw) {
  uLongf n = compressBound(raw.size());
  bytes z(n);
  compress(z.data(), &n, raw.data(), raw.size());
  z.resize(n);
  return z;
}

// A PNG of the given header and optional PLTE whose image data is `stream`
// in IDAT chunks of the sizes in `parts`, and what they leave in a last one.
bytes png_of_stream(const bytes& header, const bytes& plte, const bytes& stream,
                    const std::vector<size_t>& parts = {}) {
  bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  png_chunk(b, "IHDR", header);
  if (!plte.empty()) png_chunk(b, "PLTE", plte);
  size_t at = 0;
  for (size_t n : parts) {
    png_chunk(b, "IDAT", bytes(stream.data() + at, stream.data() + at + n));
    at += n;
  }
  png_chunk(b, "IDAT", bytes(stream.data() + at, stream.data() + stream.size()));
  png_chunk(b, "IEND", {});
  return b;
}

// A PNG of the given header, optional PLTE and filtered rows.
bytes make_png(const bytes& header, const bytes& plte, const bytes& raw_rows) {
  return png_of_stream(header, plte, zlib_of(raw_rows));
}

struct rgba_result {
  crgba* px = nullptr;
  int32_t w = -1, h = -1;
  ~rgba_result() { std::free(px); }
};
struct index_result {
  uint8_t* px = nullptr;
  int32_t w = -1, h = -1;
  bytes palette = bytes(1024, 0);
  ~index_result() { std::free(px); }
};

void png_rgba(const bytes& f, rgba_result& r, bool use_key = false) {
  png_decode_memory_rgba(f.data(), f.size(), use_key, true, default_color_key, r.w, r.h, r.px, 0);
}

TEST(PngEdges, ProbesAndRefusedHeaders) {
  bytes sig = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_FALSE(png_probe_memory(sig.data(), 8));
  sig.push_back(0);
  EXPECT_TRUE(png_probe_memory(sig.data(), 9));
  bytes row = {0, 1, 2, 3};
  struct refused {
    const char* what;
    bytes file;
  } table[] = {
      {"no IHDR", [] {
         bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
         png_chunk(b, "IDAT", zlib_of({0, 1, 2, 3}));
         return b;
       }()},
      {"short IHDR", [&] {
         bytes h = ihdr(3, 1, 8, 0);
         h.resize(9);
         return make_png(h, {}, row);
       }()},
      {"width 0", make_png(ihdr(0, 1, 8, 0), {}, row)},
      {"height 0", make_png(ihdr(3, 0, 8, 0), {}, row)},
      {"100M pixels", make_png(ihdr(10000, 10000, 8, 0), {}, row)},
      {"width 2^31", make_png(ihdr(0x80000000u, 1, 8, 0), {}, row)},
      {"16-bit grey", make_png(ihdr(1, 1, 16, 0), {}, row)},
      {"grey with alpha", make_png(ihdr(1, 1, 8, 4), {}, row)},
      {"3-bit palette", make_png(ihdr(1, 1, 3, 3), {1, 2, 3}, row)},
  };
  for (const refused& c : table) {
    rgba_result r;
    EXPECT_EQ(png_decode_memory_rgba(c.file.data(), c.file.size(), false, true,
                                     default_color_key, r.w, r.h, r.px, 0),
              nullptr)
        << c.what;
    EXPECT_EQ(r.w, 0) << c.what;
    EXPECT_EQ(r.px, nullptr) << c.what;
  }
  // RGBA has no indexed form.
  index_result ix;
  bytes rgba = make_png(ihdr(1, 1, 8, 6), {}, {0, 1, 2, 3, 4});
  EXPECT_EQ(png_decode_memory_indexed(rgba.data(), rgba.size(), false, false, default_color_key,
                                      ix.w, ix.h, ix.px, ix.palette.data(), 0),
            nullptr);
  // The paletted probe stops at a zero-length chunk before PLTE.
  bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  png_chunk(b, "IHDR", ihdr(1, 1, 8, 3));
  png_chunk(b, "zERO", {});
  png_chunk(b, "PLTE", {1, 2, 3});
  EXPECT_FALSE(png_probe_memory_paletted(b.data(), b.size()));
}

TEST(PngEdges, PaletteIndexBeyondPlteDrawsBlack) {
  bytes f = make_png(ihdr(4, 1, 8, 3), {10, 20, 30, 40, 50, 60}, {0, 0, 1, 2, 255});
  rgba_result r;
  png_rgba(f, r, true);
  ASSERT_NE(r.px, nullptr);
  EXPECT_EQ(r.px[0].r, 10);
  EXPECT_EQ(r.px[1].b, 60);
  for (int x : {2, 3}) {
    EXPECT_EQ(r.px[x].r | r.px[x].g | r.px[x].b, 0);
    EXPECT_EQ(r.px[x].a, 0);  // black is the key colour
  }
  EXPECT_EQ(r.px[0].a, 255);
  index_result ix;
  ix.palette.assign(1024, 0xAB);
  png_decode_memory_indexed(f.data(), f.size(), false, false, default_color_key, ix.w, ix.h,
                            ix.px, ix.palette.data(), 0);
  ASSERT_NE(ix.px, nullptr);
  EXPECT_EQ(bytes(ix.px, ix.px + 4), (bytes{0, 1, 2, 255}));
  EXPECT_EQ(bytes(ix.palette.begin(), ix.palette.begin() + 9),
            (bytes{30, 20, 10, 0xAB, 60, 50, 40, 0xAB, 0xAB}));
}

// Rows the image data does not supply are damage: a stream that ends early,
// a file cut inside its IDAT and a header declaring 8192 x 8192 over a few
// bytes of data are refused by both decoders, the last before anything of
// the declared size is allocated.
TEST(PngEdges, MissingRowsAreRefused) {
  bytes raw;
  for (int y = 0; y < 64; ++y) {
    raw.push_back(0);
    for (int x = 0; x < 16; ++x) raw.insert(raw.end(), {200, static_cast<uint8_t>(y), 7});
  }
  bytes full = make_png(ihdr(16, 64, 8, 2), {}, raw);
  bytes z = zlib_of(raw);
  z.resize(z.size() / 2);
  bytes half = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  png_chunk(half, "IHDR", ihdr(16, 64, 8, 2));
  png_chunk(half, "IDAT", z);
  struct damaged {
    const char* what;
    bytes file;
  } table[] = {
      {"stream cut in half", half},
      {"file cut inside IDAT", bytes(full.begin(), full.begin() + static_cast<long>(full.size() - 30))},
      {"8192 x 8192 over no rows", make_png(ihdr(8192, 8192, 8, 2), {}, {})},
      {"8192 x 8192 palette over one row", make_png(ihdr(8192, 8192, 8, 3), {1, 2, 3}, bytes(8193, 0))},
  };
  for (const damaged& c : table) {
    rgba_result r;
    png_rgba(c.file, r);
    EXPECT_EQ(r.px, nullptr) << c.what;
    EXPECT_EQ(r.w, 0) << c.what;
    index_result ix;
    png_decode_memory_indexed(c.file.data(), c.file.size(), false, false, default_color_key, ix.w, ix.h, ix.px,
                              ix.palette.data(), 0);
    EXPECT_EQ(ix.px, nullptr) << c.what;
  }
  EXPECT_LT(table[2].file.size(), 80u);
  rgba_result whole;
  png_rgba(full, whole);
  ASSERT_NE(whole.px, nullptr);
  EXPECT_EQ(whole.px[16 * 63].g, 63);
}

// Samples that change smoothly with noise on top, so that every filter has
// work and the stream has matches as well as literals.
bytes samples_of(size_t n, size_t row_bytes) {
  bytes b(n);
  uint32_t x = 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = static_cast<uint8_t>(i % row_bytes / 4 + i / row_bytes + (x >> 29));
  }
  return b;
}

int paeth_predictor(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of `pixels` (row_bytes each) as an encoder writes them: each with
// `filter`, or row y with filter y % 5 when `filter` is 5.
bytes filter_rows(const bytes& pixels, size_t row_bytes, size_t bpp, int filter) {
  bytes out;
  const bytes zero(row_bytes, 0);
  for (size_t y = 0; y * row_bytes < pixels.size(); ++y) {
    const uint8_t* row = pixels.data() + y * row_bytes;
    const uint8_t* up = y ? row - row_bytes : zero.data();
    const int kind = filter == 5 ? static_cast<int>(y % 5) : filter;
    out.push_back(static_cast<uint8_t>(kind));
    for (size_t i = 0; i < row_bytes; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
      const int predicted[] = {0, a, b, (a + b) / 2, paeth_predictor(a, b, c)};
      out.push_back(static_cast<uint8_t>(row[i] - predicted[kind]));
    }
  }
  return out;
}

// `raw` deflated with a flush after every `stride` bytes: the stream up to
// row_ends[y] gives rows 0 to y whole.
struct flushed_stream {
  bytes z;
  std::vector<size_t> row_ends;
};
flushed_stream deflate_by_rows(const bytes& raw, size_t stride) {
  flushed_stream s;
  z_stream d{};
  deflateInit(&d, Z_DEFAULT_COMPRESSION);
  s.z.resize(deflateBound(&d, raw.size()) + 6 * (raw.size() / stride + 1));
  d.next_out = s.z.data();
  d.avail_out = static_cast<uInt>(s.z.size());
  for (size_t at = 0; at < raw.size(); at += stride) {
    d.next_in = const_cast<Bytef*>(raw.data() + at);
    d.avail_in = static_cast<uInt>(stride);
    deflate(&d, Z_SYNC_FLUSH);
    s.row_ends.push_back(d.total_out);
  }
  deflate(&d, Z_FINISH);
  s.z.resize(d.total_out);
  deflateEnd(&d);
  return s;
}

// The stream under another header: `cmf`, and a flag byte that passes the
// header check and, when `dictionary`, asks for a preset dictionary (whose id
// the data's first four bytes then are taken for).
bytes with_header(const bytes& z, uint8_t cmf, bool dictionary) {
  uint8_t flg = dictionary ? 0x20 : 0;
  flg = static_cast<uint8_t>(flg + (31 - (cmf * 256 + flg) % 31) % 31);
  bytes out = z;
  out[0] = cmf;
  out[1] = flg;
  return out;
}

// The shortest start of `z` from which zlib gives `n` bytes.
bytes shortest_giving(const bytes& z, size_t n) {
  bytes out(n);
  for (size_t len = 2; len <= z.size(); ++len) {
    uLongf got = n;
    uncompress(out.data(), &got, z.data(), len);
    if (got == n) return bytes(z.begin(), z.begin() + static_cast<long>(len));
  }
  return z;
}

// The zlib stream behind the IDAT chunks: cut into chunks anywhere, even
// inside its two-byte header; its header refused where zlib refuses it; its
// check value never looked at; and its end needed only past the last row's
// start. Three-row pictures whose stream is cut as soon as zlib can give all
// rows show that last rule: where one match copies the row above into the
// last row, the data is used up at that row's start.
TEST(PngEdges, ImageDataStreamsEndPastTheLastRowsStart) {
  const uint32_t w = 60, h = 40;
  const bytes head = ihdr(w, h, 8, 0);
  const bytes samples = samples_of(w * h, w);
  const flushed_stream s = deflate_by_rows(filter_rows(samples, w, 1, 5), w + 1);
  const bytes& z = s.z;
  auto cut = [&](size_t n) { return png_of_stream(head, {}, bytes(z.begin(), z.begin() + static_cast<long>(n))); };
  bytes bad_check = z;
  bad_check[1] ^= 1;
  bytes bad_sum = z;
  bad_sum.back() ^= 0xFF;
  const bytes three_rows = samples_of(300, 100);
  bytes repeated(three_rows.begin(), three_rows.begin() + 200);
  repeated.insert(repeated.end(), three_rows.begin() + 100, three_rows.begin() + 200);
  struct stream_case {
    const char* what;
    bytes file, want;  // want empty: refused
  } table[] = {
      // IDAT chunks
      {"one chunk", png_of_stream(head, {}, z), samples},
      {"1-byte first chunk, an empty one later", png_of_stream(head, {}, z, {1, 7, 0, 100}), samples},
      {"a chunk a byte", png_of_stream(head, {}, z, std::vector<size_t>(z.size() - 1, 1)), samples},
      // The header
      {"failed header check", png_of_stream(head, {}, bad_check), {}},
      {"method 7", png_of_stream(head, {}, with_header(z, 0x77, false)), {}},
      {"64K window", png_of_stream(head, {}, with_header(z, 0x88, false)), {}},
      {"preset dictionary", png_of_stream(head, {}, with_header(z, 0x78, true), {1}), {}},
      {"256-byte window", png_of_stream(head, {}, with_header(z, 0x08, false)), samples},
      {"header alone", cut(2), {}},
      {"first header byte alone", cut(1), {}},
      // The end
      {"wrong check value", png_of_stream(head, {}, bad_sum), samples},
      {"no check value", cut(z.size() - 4), samples},
      {"cut after the last row", cut(s.row_ends[h - 1]), samples},
      {"cut after the row before", cut(s.row_ends[h - 2]), {}},
      {"cut inside a row", cut((s.row_ends[20] + s.row_ends[21]) / 2), {}},
      {"last row new, cut at its end",
       png_of_stream(ihdr(100, 3, 8, 0), {}, shortest_giving(zlib_of(filter_rows(three_rows, 100, 1, 0)), 303)),
       three_rows},
      {"last row repeated, cut at its end",
       png_of_stream(ihdr(100, 3, 8, 0), {}, shortest_giving(zlib_of(filter_rows(repeated, 100, 1, 0)), 303)),
       {}},
  };
  for (const stream_case& c : table) {
    index_result r;
    png_decode_memory_indexed(c.file.data(), c.file.size(), false, false, default_color_key, r.w, r.h, r.px,
                              r.palette.data(), 0);
    if (c.want.empty()) {
      EXPECT_EQ(r.px, nullptr) << c.what;
      EXPECT_EQ(r.w, 0) << c.what;
      continue;
    }
    ASSERT_NE(r.px, nullptr) << c.what;
    EXPECT_TRUE(bytes(r.px, r.px + c.want.size()) == c.want) << c.what;
  }
}

// Rows wider than the decoder's band of rows, and pictures of many bands,
// under each filter: every row, the row above each band's first among them,
// comes out as the encoder put it in.
TEST(PngEdges, RowsAcrossBands) {
  struct picture {
    const char* what;
    uint32_t w, h;
    uint8_t colour;
    size_t bpp;
  } pictures[] = {
      {"grey, one row of 40,000", 40000, 1, 0, 1},
      {"RGB, rows of 120,000 bytes", 40000, 3, 2, 3},
      {"grey, 700 rows", 300, 700, 0, 1},
      {"RGBA, 150 rows", 500, 150, 6, 4},
  };
  for (const picture& p : pictures) {
    const size_t row_bytes = p.w * p.bpp;
    const bytes samples = samples_of(row_bytes * p.h, row_bytes);
    bytes want;  // blue, green, red, alpha; grey samples stand for all three
    for (size_t i = 0; i < samples.size(); i += p.bpp) {
      const uint8_t* v = &samples[i];
      if (p.bpp == 1) want.insert(want.end(), {v[0], v[0], v[0], 255});
      else want.insert(want.end(), {v[2], v[1], v[0], p.bpp == 4 ? v[3] : uint8_t{255}});
    }
    for (int filter = 0; filter <= 5; ++filter) {
      const bytes f = make_png(ihdr(p.w, p.h, 8, p.colour), {}, filter_rows(samples, row_bytes, p.bpp, filter));
      rgba_result r;
      png_rgba(f, r);
      ASSERT_NE(r.px, nullptr) << p.what << ", filter " << filter;
      const auto* got = reinterpret_cast<const uint8_t*>(r.px);
      EXPECT_TRUE(bytes(got, got + want.size()) == want) << p.what << ", filter " << filter;
    }
  }
}

// Every cut and many damaged copies of every fixture decode without reading
// or writing outside their buffers (the sanitizer watches).
TEST(PictureEdges, DamagedFixturesStayInsideTheirBuffers) {
  std::istringstream manifest(read_host_file(fixture_path("manifest.txt")));
  std::string line;
  int files = 0;
  while (std::getline(manifest, line)) {
    std::string name = line.substr(0, line.find(' '));
    bytes good = fixture_bytes(name);
    ASSERT_FALSE(good.empty()) << name;
    ++files;
    auto all_decoders = [](const bytes& f) {
      rgba_result a, b;
      index_result c, d, e;
      png_decode_memory_rgba(f.data(), f.size(), true, true, default_color_key, a.w, a.h, a.px, 0);
      bmp_decode_memory_rgba(f.data(), f.size(), true, true, default_color_key, b.w, b.h, b.px, 0);
      png_decode_memory_indexed(f.data(), f.size(), 0, 0, default_color_key, c.w, c.h, c.px,
                                c.palette.data(), 0);
      bmp_decode_memory_indexed(f.data(), f.size(), 0, 0, default_color_key, d.w, d.h, d.px,
                                d.palette.data(), 0);
      pcx_decode_memory_indexed(f.data(), f.size(), 0, 0, default_color_key, e.w, e.h, e.px,
                                e.palette.data(), 0);
      png_probe_memory_paletted(f.data(), f.size());
    };
    for (size_t n = 0; n < good.size(); n += 1 + n / 64) all_decoders(bytes(good.begin(), good.begin() + static_cast<long>(n)));
    // Damage past the size fields: a damaged size may ask for a 64M-pixel
    // picture, which is allowed and only slow.
    size_t from = name.find(".png") != std::string::npos ? 24 : name.find(".bmp") != std::string::npos ? 26 : 12;
    uint32_t x = 7;
    for (int k = 0; k < 200; ++k) {
      bytes bad = good;
      x = x * 1103515245u + 12345u;
      bad[from + (x >> 8) % (bad.size() - from)] ^= static_cast<uint8_t>(1 + (x >> 24) % 255);
      all_decoders(bad);
    }
  }
  EXPECT_GE(files, 30);
}

// ---- BMP ----

// An uncompressed 8-bit file: 40-byte header, `used` table entries, rows.
bytes make_bmp8(int32_t w, int32_t h, uint32_t used, const bytes& indices) {
  size_t stride = (static_cast<size_t>(w) + 3) & ~size_t{3};
  size_t table = (used ? used : 256) * 4;
  bytes b(54 + table + stride * static_cast<size_t>(h < 0 ? -h : h), 0);
  b[0] = 'B', b[1] = 'M';
  put_le(b, 2, static_cast<uint32_t>(b.size()), 4);
  put_le(b, 10, static_cast<uint32_t>(54 + table), 4);
  put_le(b, 14, 40, 4);
  put_le(b, 18, static_cast<uint32_t>(w), 4);
  put_le(b, 22, static_cast<uint32_t>(h), 4);
  put_le(b, 26, 1, 2);
  put_le(b, 28, 8, 2);
  put_le(b, 46, used, 4);
  for (size_t i = 0; i < table / 4; ++i) b[54 + 4 * i + 2] = static_cast<uint8_t>(100 + i);  // red
  for (size_t r = 0; r < static_cast<size_t>(h < 0 ? -h : h); ++r)
    for (size_t x = 0; x < static_cast<size_t>(w); ++x)
      b[54 + table + r * stride + x] = indices[r * static_cast<size_t>(w) + x];
  return b;
}

TEST(BmpEdges, RefusalsAndTheColourTableRules) {
  bytes ok = make_bmp8(3, 2, 2, {0, 1, 5, 1, 0, 200});
  rgba_result r;
  bmp_decode_memory_rgba(ok.data(), ok.size(), false, true, default_color_key, r.w, r.h, r.px, 0);
  ASSERT_NE(r.px, nullptr);
  // Stored bottom row first; indices beyond the two-entry table draw black.
  EXPECT_EQ(r.px[0].r, 101);
  EXPECT_EQ(r.px[1].r, 100);
  EXPECT_EQ(r.px[2].r, 0);
  EXPECT_EQ(r.px[5].r, 0);
  EXPECT_EQ(r.px[3].r, 100);
  struct refused {
    const char* what;
    bytes file;
  } table[] = {
      {"top-down height", make_bmp8(3, -2, 2, {0, 1, 5, 1, 0, 200})},
      {"width 0", make_bmp8(0, 2, 2, {})},
      {"rows cut short", bytes(ok.begin(), ok.end() - 1)},
      {"4-bit depth 5", [&] {
         bytes b = ok;
         put_le(b, 28, 5, 2);
         return b;
       }()},
      {"image size shorter than rows", [&] {
         bytes b = ok;
         put_le(b, 34, 4, 4);
         return b;
       }()},
  };
  for (const refused& c : table) {
    rgba_result a;
    index_result i;
    EXPECT_EQ(bmp_decode_memory_rgba(c.file.data(), c.file.size(), false, true,
                                     default_color_key, a.w, a.h, a.px, 0),
              nullptr)
        << c.what;
    EXPECT_EQ(bmp_decode_memory_indexed(c.file.data(), c.file.size(), false, false,
                                        default_color_key, i.w, i.h, i.px, i.palette.data(), 0),
              nullptr)
        << c.what;
  }
  // Image size 0: the size comes from file size minus data offset.
  bytes fixture = fixture_bytes("bmp_24bit_pillow.bmp");
  put_le(fixture, 34, 0, 4);
  rgba_result a, b;
  bytes orig = fixture_bytes("bmp_24bit_pillow.bmp");
  bmp_decode_memory_rgba(orig.data(), orig.size(), false, true, default_color_key, a.w, a.h, a.px, 0);
  bmp_decode_memory_rgba(fixture.data(), fixture.size(), false, true, default_color_key, b.w, b.h,
                         b.px, 0);
  ASSERT_NE(b.px, nullptr);
  EXPECT_EQ(std::memcmp(a.px, b.px, static_cast<size_t>(a.w * a.h) * 4), 0);
}

TEST(BmpEdges, Write8LayoutFlipAndSwap) {
  bytes pal(1024);
  for (size_t i = 0; i < 1024; ++i) pal[i] = static_cast<uint8_t>(i * 7);
  const uint8_t px[] = {1, 2, 3, 4, 5, 6};
  bytes out;
  ASSERT_TRUE(bmp_encode8(px, 3, 2, true, true, pal.data(), out));
  ASSERT_EQ(out.size(), 1078u + 8u);
  EXPECT_EQ(out[0], 'B');
  auto le32_at = [&](size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, &out[at], 4);
    return v;
  };
  EXPECT_EQ(le32_at(2), 1086u);
  EXPECT_EQ(le32_at(10), 1078u);
  EXPECT_EQ(le32_at(14), 40u);
  EXPECT_EQ(le32_at(34), 0u);
  EXPECT_EQ(le32_at(38), 1000u);
  EXPECT_EQ(out[28], 8);
  EXPECT_EQ(out[54], pal[2]);  // red and blue exchanged
  EXPECT_EQ(out[56], pal[0]);
  EXPECT_EQ(out[57], pal[3]);
  EXPECT_EQ(bytes(out.begin() + 1078, out.end()), (bytes{4, 5, 6, 0, 1, 2, 3, 0}));
  ASSERT_TRUE(bmp_encode8(px, 3, 2, false, false, pal.data(), out));
  EXPECT_EQ(bytes(out.begin() + 1078, out.end()), (bytes{1, 2, 3, 0, 4, 5, 6, 0}));
  EXPECT_EQ(out[54], pal[0]);
  EXPECT_FALSE(bmp_encode8(px, 0, 2, false, false, pal.data(), out));
  EXPECT_TRUE(out.empty());
  // Our own decoder reads it back.
  ASSERT_TRUE(bmp_encode8(px, 3, 2, true, false, pal.data(), out));
  index_result ix;
  bmp_decode_memory_indexed(out.data(), out.size(), false, false, default_color_key, ix.w, ix.h,
                            ix.px, ix.palette.data(), 0);
  ASSERT_NE(ix.px, nullptr);
  EXPECT_EQ(bytes(ix.px, ix.px + 6), bytes(px, px + 6));
  EXPECT_EQ(ix.palette, pal);
}

TEST(BmpEdges, Write8IsReadByPillow) {
  // The test set-up installs Pillow (python3-pil): without it the case fails.
  ASSERT_EQ(std::system("/usr/bin/python3 -c 'import PIL'"), 0) << "no Pillow for /usr/bin/python3";
  temp_dir dir;
  const int32_t w = 13, h = 5;
  bytes px(w * h), pal(1024);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 11);
  for (size_t i = 0; i < 256; ++i) pal[4 * i] = static_cast<uint8_t>(i), pal[4 * i + 1] = 9, pal[4 * i + 2] = static_cast<uint8_t>(255 - i);
  bytes out;
  ASSERT_TRUE(bmp_encode8(px.data(), w, h, true, true, pal.data(), out));
  std::string file = dir.path + "shot.bmp";
  ASSERT_TRUE(write_host_file(file, std::string(out.begin(), out.end())));
  // Pillow prints mode, size and the top-left pixel's index and colour.
  std::string cmd = "/usr/bin/python3 -c \"from PIL import Image; im=Image.open('" + file +
                    "'); p=im.getpalette(); print(im.mode, im.size[0], im.size[1], "
                    "','.join(str(v) for v in im.getdata()), p[3*im.getpixel((1,0)):3*im.getpixel((1,0))+3])\"";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buf[4096] = {};
  size_t n = fread(buf, 1, sizeof buf - 1, pipe);
  pclose(pipe);
  std::string got(buf, n);
  std::string indices;
  for (size_t i = 0; i < px.size(); ++i) indices += (i ? "," : "") + std::to_string(px[i]);
  // swap_rb: our palette entries were red, green, blue.
  std::string colour = "[" + std::to_string(pal[4 * px[1]]) + ", 9, " + std::to_string(pal[4 * px[1] + 2]) + "]";
  EXPECT_EQ(got, "P 13 5 " + indices + " " + colour + "\n");
}

// ---- PCX ----

bytes make_pcx(uint16_t xmin, uint16_t xmax, uint16_t ymax, const bytes& data, bool palette = true) {
  bytes b(128, 0);
  b[0] = 0x0A, b[1] = 5, b[2] = 1, b[3] = 8;
  put_le(b, 4, xmin, 2);
  put_le(b, 8, xmax, 2);
  put_le(b, 10, ymax, 2);
  b[65] = 1;
  b.resize(128 + data.size());
  std::copy(data.begin(), data.end(), b.begin() + 128);
  if (palette) {
    b.push_back(12);
    for (int i = 0; i < 768; ++i) b.push_back(static_cast<uint8_t>(i / 3));
  }
  return b;
}

index_result pcx(const bytes& f) {
  index_result r;
  pcx_decode_memory_indexed(f.data(), f.size(), false, false, default_color_key, r.w, r.h, r.px,
                            r.palette.data(), 0);
  return r;
}

TEST(PcxEdges, ProbeNeedsTheWholeSignature) {
  bytes p = make_pcx(0, 1, 1, {0xC4, 9});
  EXPECT_TRUE(pcx_probe_memory_paletted(p.data(), p.size()));
  EXPECT_FALSE(pcx_probe_memory_paletted(p.data(), 128));
  bytes bmp = fixture_bytes("bmp_8bit_magick.bmp");
  bmp[3] = 8;  // a BMP whose fourth byte is 8
  EXPECT_FALSE(pcx_probe_memory_paletted(bmp.data(), bmp.size()));
  bytes encoding0 = p;
  encoding0[2] = 0;
  EXPECT_FALSE(pcx_probe_memory_paletted(encoding0.data(), encoding0.size()));
}

TEST(PcxEdges, OneContinuousRunOfPixels) {
  index_result cut = pcx(make_pcx(0, 1, 1, {0xFF, 9}));  // a run of 63 for 4 pixels
  ASSERT_NE(cut.px, nullptr);
  EXPECT_EQ(bytes(cut.px, cut.px + 4), bytes(4, 9));
  EXPECT_EQ(cut.palette[4], 1);  // entry 1: blue from byte 5 of the file palette
  // Lines stored with a pad byte shift every following row.
  index_result odd = pcx(make_pcx(0, 2, 1, {1, 2, 3, 0xC1, 0, 4, 5, 6, 0xC1, 0}));
  ASSERT_NE(odd.px, nullptr);
  EXPECT_EQ(odd.w, 3);
  EXPECT_EQ(bytes(odd.px, odd.px + 6), (bytes{1, 2, 3, 0, 4, 5}));
}

TEST(PcxEdges, RefusedAndCutFiles) {
  index_result backwards = pcx(make_pcx(5, 2, 1, {0xC4, 9}));
  EXPECT_EQ(backwards.px, nullptr);
  EXPECT_EQ(backwards.w, -1);  // width is written only for an accepted header
  EXPECT_EQ(pcx(make_pcx(0, 1, 1, {0xC3, 9})).px, nullptr);         // data ends early
  EXPECT_EQ(pcx(make_pcx(0, 1, 1, {0xC4, 9}, false)).px, nullptr);  // no palette
  bytes p = make_pcx(0, 1, 1, {0xC4, 9});
  EXPECT_EQ(pcx(bytes(p.begin(), p.end() - 1)).px, nullptr);       // palette cut short
  bytes d4 = p;
  d4[3] = 4;
  EXPECT_EQ(pcx(d4).px, nullptr);
}

// While a bound is set, each decoder refuses a picture past it from its
// header, before anything of its size is allocated, and notes the refused
// size once; within the bound, and after it is put back, the same files
// decode. An 8 KB 1-bit PNG of 8192 x 8192 costs nothing under a bound.
TEST(PictureBound, EveryDecoderHoldsToTheBound) {
  bytes wide_rows;  // 8192 rows of 1024 zero bytes, filter 0
  for (int y = 0; y < 8192; ++y) wide_rows.insert(wide_rows.end(), 1025, 0);
  const bytes huge = make_png(ihdr(8192, 8192, 1, 0), {}, wide_rows);
  ASSERT_LT(huge.size(), 20000u);
  bytes rows5;
  for (int y = 0; y < 5; ++y) rows5.insert(rows5.end(), {0, 1, 2, 3, 4, 5, 6, 7});
  const bytes png = make_png(ihdr(7, 5, 8, 0), {}, rows5);
  const bytes bmp = make_bmp8(7, 5, 2, bytes(40, 1));
  const bytes pcx_file = make_pcx(0, 6, 4, bytes(5 * 8, 1));
  struct decoder {
    const char* what;
    std::function<bool()> decode;
  };
  const decoder decoders[] = {
      {"png rgba", [&] { rgba_result r; png_rgba(png, r); return r.px != nullptr; }},
      {"png indexed", [&] {
         index_result r;
         png_decode_memory_indexed(png.data(), png.size(), false, false, default_color_key, r.w, r.h, r.px,
                                   r.palette.data(), 0);
         return r.px != nullptr;
       }},
      {"bmp rgba", [&] {
         rgba_result r;
         bmp_decode_memory_rgba(bmp.data(), bmp.size(), false, true, default_color_key, r.w, r.h, r.px, 0);
         return r.px != nullptr;
       }},
      {"bmp indexed", [&] {
         index_result r;
         bmp_decode_memory_indexed(bmp.data(), bmp.size(), false, false, default_color_key, r.w, r.h, r.px,
                                   r.palette.data(), 0);
         return r.px != nullptr;
       }},
      {"pcx", [&] { return pcx(pcx_file).px != nullptr; }},
  };
  int64_t w = 0, h = 0;
  ASSERT_FALSE(image_take_refusal(w, h));
  for (const image_bound bound : {image_bound{6, 5}, image_bound{7, 4}}) {
    const image_bound before = image_set_bound(bound);
    for (const decoder& d : decoders) {
      EXPECT_FALSE(d.decode()) << d.what;
      ASSERT_TRUE(image_take_refusal(w, h)) << d.what;
      EXPECT_EQ(w * 100 + h, 705) << d.what;
      EXPECT_FALSE(image_take_refusal(w, h)) << d.what;
    }
    image_set_bound(before);
  }
  const image_bound before = image_set_bound({7, 5});
  for (const decoder& d : decoders) EXPECT_TRUE(d.decode()) << d.what;
  EXPECT_FALSE(image_take_refusal(w, h));
  image_set_bound({256, 8192});
  rgba_result r;
  png_rgba(huge, r);
  EXPECT_EQ(r.px, nullptr);
  ASSERT_TRUE(image_take_refusal(w, h));
  EXPECT_EQ(w, 8192);
  image_set_bound(before);
  for (const decoder& d : decoders) EXPECT_TRUE(d.decode()) << d.what;
  // Damage is no refusal for the bound.
  EXPECT_EQ(pcx(make_pcx(0, 1, 1, {0xC3, 9})).px, nullptr);
  EXPECT_FALSE(image_take_refusal(w, h));
}

}  // namespace
