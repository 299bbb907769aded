// Codec speeds side by side: our PNG decoder against libpng on the same
// 2048x2048 RGBA picture and on every palette picture of the default media
// set (as the game ships them), LZW on saved-game-like data and on block 2
// of a real game's save (four players, 2,000 units) beside zlib's fastest
// level on that block, Base64 both ways.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/real_game.h"
#include "core/persist/game_serialisation.h"
#include "foundation/codecs/base64.h"
#include "foundation/codecs/lzw.h"
#include "foundation/codecs/png.h"

namespace {

using bytes = std::vector<uint8_t>;
// The RGBA form of the test picture takes 2048 * 2048 * 4 = 16,777,216 bytes, which is what the
// decoding speeds count per iteration.
constexpr int side = 2048;
constexpr size_t block = 5 * 1000 * 1000;

// libpng hands over the file in pieces, so each call appends to the vector registered with
// png_set_write_fn.
void write_to_vector(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// An interface-like picture: gradients, flat panels, text-like strokes and
// noise in the alpha, written by libpng with its default filter choice.
const bytes& test_png() {
  // Built on the first call and kept, so a benchmark that fetches the file before its loop does
  // not time the encoding.
  static bytes file = [] {
    bytes rgba(size_t{side} * side * 4);
    uint32_t x32 = 1;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        uint8_t* p = &rgba[(size_t{static_cast<size_t>(y)} * side + static_cast<size_t>(x)) * 4];
        // A generator with a fixed start that wraps modulo 2^32, stepped once a pixel whether used
        // or not, so the picture is the same in each run.
        x32 = x32 * 1664525u + 1013904223u;
        // Panels fill 256-pixel squares whose column and row add up to a multiple of three: x =
        // 300, y = 512 is square 1, 2, so it is one.
        bool panel = ((x / 256) + (y / 256)) % 3 == 0;
        bool stroke = (x % 37 < 3 && y % 23 < 15) || (y % 41 == 0);
        // The divisors keep the gradients within a byte: 2047 / 8 = 255 here, and (2047 + 2047) /
        // 16 = 255 for the blue one.
        p[0] = panel ? 40 : static_cast<uint8_t>(x / 8);
        p[1] = panel ? 60 : static_cast<uint8_t>(y / 8);
        p[2] = stroke ? 255 : static_cast<uint8_t>((x + y) / 16);
        // The top three bits give 0 to 7, so stroke pixels get an alpha of 200 to 207 and the
        // others are opaque.
        p[3] = stroke ? static_cast<uint8_t>(200 + (x32 >> 29)) : 255;
      }
    bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a non-zero value, so it has to be
    // set before the calls that can fail; the failure then becomes an exception.
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng write failed");
    png_set_write_fn(png, &out, write_to_vector, nullptr);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < side; ++y) png_write_row(png, &rgba[size_t{static_cast<size_t>(y)} * side * 4]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
  }();
  return file;
}

// The read position over a file in memory. It borrows the bytes, so the vector must outlive the
// decoding.
struct memory_reader {
  const bytes* data;
  size_t pos;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<memory_reader*>(png_get_io_ptr(png));
  // Checked before the copy, and png_error does not return, so a file that ends early never makes
  // memcpy read past the vector.
  if (r->pos + n > r->data->size()) png_error(png, "short file");
  std::memcpy(out, r->data->data() + r->pos, n);
  r->pos += n;
}

// libpng to the same blue, green, red, alpha buffer that our decoder fills.
uint8_t* libpng_decode(const bytes& file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  memory_reader r{&file, 0};
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng read failed");
  png_set_read_fn(png, &r, read_from_memory);
  png_read_info(png, info);
  // Swaps red and blue to match our decoder's byte order, without which the memcmp in
  // BM_PngDecodeOurs would fail. No other conversion is requested, so the four bytes a pixel
  // allocated below hold only for 8-bit RGBA files such as test_png.
  png_set_bgr(png);
  size_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  auto* out = static_cast<uint8_t*>(std::malloc(w * h * 4));
  std::vector<png_bytep> rows(h);
  for (size_t y = 0; y < h; ++y) rows[y] = out + y * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// Returns a buffer that the caller releases with std::free, or null when the decoder leaves px
// unset, which BM_PngDecodeOurs tests before comparing.
crgba* our_decode(const bytes& file) {
  int32_t w, h;
  crgba* px = nullptr;
  png_decode_memory_rgba(file.data(), file.size(), false, true, crgb{}, w, h, px, 0);
  return px;
}

void BM_PngDecodeOurs(benchmark::State& state) {
  const bytes& file = test_png();
  uint8_t* ref = libpng_decode(file);
  crgba* ours = our_decode(file);
  // The agreement is checked once before timing, so a fast but wrong decoder gives an error
  // instead of a speed.
  bool same = ours && std::memcmp(ref, ours, size_t{side} * side * 4) == 0;
  std::free(ref);
  std::free(ours);
  if (!same) state.SkipWithError("decoders disagree");
  for (auto _ : state) {
    crgba* px = our_decode(file);
    benchmark::DoNotOptimize(px);
    std::free(px);
  }
  // Speed is measured in decoded bytes, not file bytes, so the figure stands beside libpng's
  // whatever the compression; the file size is shown as a counter.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * 4);
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_PngDecodeOurs)->Unit(benchmark::kMillisecond);

void BM_PngDecodeLibpng(benchmark::State& state) {
  const bytes& file = test_png();
  for (auto _ : state) {
    uint8_t* px = libpng_decode(file);
    benchmark::DoNotOptimize(px);
    std::free(px);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * side * side * 4);
}
BENCHMARK(BM_PngDecodeLibpng)->Unit(benchmark::kMillisecond);

// The 8-bit palette pictures of the media set, in name order.
const std::vector<bytes>& media_palette_pngs() {
  static std::vector<bytes> files = [] {
    namespace fs = std::filesystem;
    std::vector<fs::path> names;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception, and check_palette_set then reports too few pictures.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(KO_MEDIA_DIR, ec))
      if (e.is_regular_file() && e.path().extension() == ".png") names.push_back(e.path());
    // Directory iteration has no defined order, so sorting makes the decoding order repeatable.
    std::sort(names.begin(), names.end());
    std::vector<bytes> out;
    for (const auto& p : names) {
      std::ifstream f(p, std::ios::binary);
      bytes b{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
      // The header fields sit at fixed offsets: 8 bytes of signature, 4 of length, 4 of type and 4
      // each of width and height put the bit depth at byte 24 and the colour type at 25. The size
      // test comes first to keep both reads inside the file.
      if (b.size() > 26 && b[24] == 8 && b[25] == PNG_COLOR_TYPE_PALETTE) out.push_back(std::move(b));
    }
    return out;
  }();
  return files;
}

// libpng's palette indices, one byte a pixel as our indexed decoder gives them.
uint8_t* libpng_decode_indexed(const bytes& file, size_t& pixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  memory_reader r{&file, 0};
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng read failed");
  png_set_read_fn(png, &r, read_from_memory);
  png_read_info(png, info);
  size_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // One byte a pixel is enough because media_palette_pngs keeps only 8-bit palette files and no
  // conversion is requested; a 16-bit or RGB file would overrun this buffer.
  auto* out = static_cast<uint8_t*>(std::malloc(w * h));
  std::vector<png_bytep> rows(h);
  for (size_t y = 0; y < h; ++y) rows[y] = out + y * w;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  pixels = w * h;
  return out;
}

// The palette, 256 entries of four bytes, is decoded into a local array and dropped, since only
// the indices are compared. A null result reports 0 pixels without reading w and h.
uint8_t* our_decode_indexed(const bytes& file, size_t& pixels) {
  int32_t w, h;
  uint8_t* px = nullptr;
  uint8_t palette[1024];
  png_decode_memory_indexed(file.data(), file.size(), false, true, crgb{}, w, h, px, palette, 0);
  pixels = px ? size_t(w) * size_t(h) : 0;
  return px;
}

// Both decoders must give the same indices for every picture; the pixel count
// of the whole set, or 0 (the run skipped) when they do not or the set is small.
size_t check_palette_set(benchmark::State& state) {
  const std::vector<bytes>& files = media_palette_pngs();
  if (files.size() < 50) {
    state.SkipWithError("the media set has too few palette pictures");
    return 0;
  }
  size_t total = 0;
  for (const bytes& f : files) {
    size_t n_ref = 0, n_ours = 0;
    uint8_t* ref = libpng_decode_indexed(f, n_ref);
    uint8_t* ours = our_decode_indexed(f, n_ours);
    // The counts are compared before the bytes, so memcmp does not run over the shorter buffer
    // when the sizes differ.
    const bool same = ours && n_ours == n_ref && std::memcmp(ref, ours, n_ref) == 0;
    // Both buffers are released before the result is tested, so the early return below leaks
    // nothing.
    std::free(ref);
    std::free(ours);
    if (!same) {
      state.SkipWithError("decoders disagree on a media picture");
      return 0;
    }
    total += n_ref;
  }
  return total;
}

// The decoder is a template argument, so both benchmarks share one loop, one check and one byte
// count, and differ only in the call.
template <uint8_t* (*decode)(const bytes&, size_t&)>
void palette_set_bench(benchmark::State& state) {
  const size_t total = check_palette_set(state);
  // The error is already set by check_palette_set, so returning without entering the loop is
  // enough.
  if (total == 0) return;
  for (auto _ : state)
    for (const bytes& f : media_palette_pngs()) {
      size_t n = 0;
      uint8_t* px = decode(f, n);
      benchmark::DoNotOptimize(px);
      std::free(px);
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
  state.counters["pictures"] = static_cast<double>(media_palette_pngs().size());
}

void BM_PngPaletteSetOurs(benchmark::State& state) { palette_set_bench<our_decode_indexed>(state); }
BENCHMARK(BM_PngPaletteSetOurs)->Unit(benchmark::kMillisecond);

void BM_PngPaletteSetLibpng(benchmark::State& state) { palette_set_bench<libpng_decode_indexed>(state); }
BENCHMARK(BM_PngPaletteSetLibpng)->Unit(benchmark::kMillisecond);

// Records like the unit table of a saved game: mostly zero fields, small
// counters, cell positions, names, and some noisy words.
const bytes& saved_game_data() {
  static bytes data = [] {
    bytes d;
    d.reserve(block);
    uint32_t x = 42;
    for (uint32_t rec = 0; d.size() < block; ++rec) {
      // Records of 3,272 zeroed bytes are added until the block is full: 1,528 of them give
      // 4,999,616 bytes, so a 1,529th is added and the resize below cuts its last 2,888 bytes.
      bytes r(3272, 0);
      const char* names[] = {"Tank", "Scout", "Mine", "Power plant", "Truck"};
      std::memcpy(&r[4], names[rec % 5], std::strlen(names[rec % 5]));
      for (int i = 0; i < 60; ++i) {
        x = x * 1103515245u + 12345u;
        // Sixty counters four bytes apart, with just the first byte of each set: the first 20
        // repeat the record number modulo 20, the others are pseudo-random from 0 to 11.
        r[80 + 4 * i] = static_cast<uint8_t>(i < 20 ? rec % 20 : (x >> 24) % 12);
      }
      // Runs of 16 equal bytes that shift with the record number, giving the compressor long
      // repeats.
      for (int i = 0; i < 400; ++i) r[400 + i] = static_cast<uint8_t>((rec + i / 16) % 3);
      for (int i = 0; i < 64; ++i) {
        x = x * 1103515245u + 12345u;
        // The noisy part takes the generator's top byte, because the low bits of such a generator
        // repeat after short periods.
        r[1200 + i] = static_cast<uint8_t>(x >> 24);
      }
      d.insert(d.end(), r.begin(), r.end());
    }
    d.resize(block);
    return d;
  }();
  return data;
}

void BM_LzwCompress(benchmark::State& state) {
  const bytes& in = saved_game_data();
  bytes out(2 * block);
  int32_t n = 0;
  for (auto _ : state) {
    n = lzw_compress(in.data(), out.data(), block, 2 * block, 0);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * block);
  state.counters["ratio"] = static_cast<double>(n) / block;
}
BENCHMARK(BM_LzwCompress)->Unit(benchmark::kMillisecond);

void BM_LzwExpand(benchmark::State& state) {
  const bytes& in = saved_game_data();
  bytes stream(2 * block);
  // The stream is made once outside the loop, so only the expansion is timed; n is its length, not
  // the capacity of the buffer.
  int32_t n = lzw_compress(in.data(), stream.data(), block, 2 * block, 0);
  bytes out(block);
  for (auto _ : state) {
    int32_t got = lzw_expand(stream.data(), out.data(), static_cast<uint32_t>(n), block);
    benchmark::DoNotOptimize(got);
  }
  // Compared after the loop, which keeps the check out of the timing; out then holds the last
  // expansion.
  if (out != in) state.SkipWithError("expansion differs");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * block);
}
BENCHMARK(BM_LzwExpand)->Unit(benchmark::kMillisecond);

// Block 2 of the save of a real game grown to 2,000 units: the players'
// second parts, the resource layer and every unit slot. Empty when the game
// does not start.
const bytes& real_save_block() {
  static bytes data = [] {
    std::string why;
    bytes blocks;
    size_t size1 = 0;
    if (start_real_game("codecs_bench", why)) {
      fill_real_game(2000);
      // A failed write may leave part of the blocks behind, so they are dropped and the result
      // becomes empty.
      if (!write_save_blocks(blocks, size1)) blocks.clear();
    }
    stop_real_game();
    // The first size1 bytes are block 1 and are skipped. The minimum keeps the start inside the
    // vector, so empty blocks with any size1 give an empty result.
    return bytes(blocks.begin() + static_cast<ptrdiff_t>(std::min(size1, blocks.size())), blocks.end());
  }();
  return data;
}

void BM_LzwCompressSaveBlock(benchmark::State& state) {
  const bytes& in = real_save_block();
  if (in.empty()) {
    state.SkipWithError("the real game does not save");
    return;
  }
  const auto n = static_cast<uint32_t>(in.size());
  bytes out(2 * size_t{n});
  int32_t c = 0;
  for (auto _ : state) {
    c = lzw_compress(in.data(), out.data(), n, 2 * n, 0);
    benchmark::DoNotOptimize(out.data());
  }
  bytes back(n);
  // The sign of c is tested first, since a negative result cast to unsigned would pass as a huge
  // stream length.
  if (c <= 0 || lzw_expand(out.data(), back.data(), static_cast<uint32_t>(c), n) != static_cast<int32_t>(n) ||
      back != in)
    state.SkipWithError("the block does not expand back");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
  state.counters["block_bytes"] = n;
  state.counters["ratio"] = static_cast<double>(c) / n;
}
BENCHMARK(BM_LzwCompressSaveBlock)->Unit(benchmark::kMillisecond);

// The reference beside it: zlib's DEFLATE at its fastest level on the same block.
void BM_ZlibLevel1SaveBlock(benchmark::State& state) {
  const bytes& in = real_save_block();
  if (in.empty()) {
    state.SkipWithError("the real game does not save");
    return;
  }
  // compressBound gives zlib's worst case for this input, so the output cannot run out of room.
  bytes out(compressBound(static_cast<uLong>(in.size())));
  uLongf c = 0;
  for (auto _ : state) {
    // compress2 takes the capacity in c and overwrites it with the compressed size. Without this
    // reset, the second iteration would offer only as much room as the last result used.
    c = static_cast<uLongf>(out.size());
    if (compress2(out.data(), &c, in.data(), static_cast<uLong>(in.size()), 1) != Z_OK)
      state.SkipWithError("zlib failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
  state.counters["ratio"] = static_cast<double>(c) / static_cast<double>(in.size());
}
BENCHMARK(BM_ZlibLevel1SaveBlock)->Unit(benchmark::kMillisecond);

const bytes& random_block() {
  static bytes data = [] {
    bytes d(block);
    uint32_t x = 9;
    // Top bytes of a fixed sequence: x = 9 steps to 621,622, whose top byte is 0, and the next
    // step gives 255.
    for (uint8_t& b : d) b = static_cast<uint8_t>((x = x * 69069u + 1u) >> 24);
    return d;
  }();
  return data;
}

void BM_Base64Encode(benchmark::State& state) {
  const bytes& in = random_block();
  // Four characters for three bytes turn 5,000,000 bytes into 6,666,668 characters, so twice the
  // input leaves room to spare.
  std::vector<char> out(2 * block);
  for (auto _ : state) {
    int32_t n = base64_encode(in.data(), block, out.data(), 2 * block);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * block);
}
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);

void BM_Base64Decode(benchmark::State& state) {
  // The decoder is set up before its first use; BM_Base64Encode does without this call.
  base64_init();
  const bytes& in = random_block();
  std::vector<char> text(2 * block);
  int32_t n = base64_encode(in.data(), block, text.data(), 2 * block);
  bytes out(2 * block);
  for (auto _ : state) {
    int32_t got = base64_decode(text.data(), static_cast<uint32_t>(n), out.data());
    benchmark::DoNotOptimize(got);
  }
  // Only the first block bytes are compared, as out is twice that long and its tail is not decoded
  // data.
  if (std::memcmp(out.data(), in.data(), block) != 0) state.SkipWithError("decoding differs");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * block);
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

}  // namespace
