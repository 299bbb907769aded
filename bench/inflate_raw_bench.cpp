// The project's raw DEFLATE decoder beside zlib's raw inflate and libdeflate
// on the same streams: real text (the licence texts installed with the
// system) and a real program (cmake, which every build of ours has), each
// compressed by zlib at levels 1, 6 and 9; the files of our media set as a
// zip of them would carry them (each file deflated on its own at the level
// given); the picture data of our PNGs as they are stored (the level
// argument unused); and the streams that are mostly literals: a saved game
// (".kvs", Base64 of LZW codes) of a real four-player game of 2,000 units,
// Base64 of random bytes, and the licence texts with 10, 25, 50 or 75 % of
// their lines replaced by random characters. Compare the "own", "zlib" and
// "libdeflate" lines of one input.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/real_game.h"
#include "foundation/codecs/base64.h"
#include "foundation/vfs/inflate_raw.h"
#include "tests/foundation/vfs/deflate_reference.h"

namespace {

namespace fs = std::filesystem;

enum input_kind {
  kind_text,
  kind_binary,
  kind_media_zip,
  kind_png,
  kind_saved_game,
  kind_base64_random,
  kind_random_lines,  // the first of four, one per share of random lines
  kind_count = kind_random_lines + 4
};
const char* const kind_names[kind_count] = {"text",
                                            "binary",
                                            "media zip",
                                            "png",
                                            "saved game",
                                            "base64 of random bytes",
                                            "text with 10 % random lines",
                                            "text with 25 % random lines",
                                            "text with 50 % random lines",
                                            "text with 75 % random lines"};
const unsigned random_line_percent[4] = {10, 25, 50, 75};

// One stream and the bytes it decodes to.
struct sample {
  std::string data;
  std::string stream;
};

struct input {
  std::vector<sample> samples;
  size_t data_bytes = 0;
  size_t stream_bytes = 0;
  std::string error;  // why the input cannot measure decoding
};

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The regular files under dir, in name order.
std::vector<fs::path> files_in(const fs::path& dir, bool recursive) {
  std::vector<fs::path> names;
  std::error_code ec;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file()) names.push_back(e.path());
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file()) names.push_back(e.path());
  }
  std::sort(names.begin(), names.end());
  return names;
}

uint32_t be32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
         uint8_t(s[at + 3]);
}

// The raw DEFLATE stream inside a PNG's image data (its zlib wrapper cut
// off) and the size of the filtered rows it holds; an empty stream when the
// file is not a plain PNG without interlacing.
std::string png_stream(const std::string& file, size_t& rows_size) {
  if (file.size() < 33 || file.compare(12, 4, "IHDR") != 0 || file[28] != 0) return {};
  static const unsigned channels[7] = {1, 0, 3, 1, 2, 0, 4};
  const unsigned depth = uint8_t(file[24]), color = uint8_t(file[25]);
  const size_t bits = color < 7 ? size_t(depth) * channels[color] : 0;
  rows_size = ((be32(file, 16) * bits + 7) / 8 + 1) * be32(file, 20);
  std::string z;
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t n = be32(file, at);
    if (at + 12 + n > file.size()) return {};
    if (file.compare(at + 4, 4, "IDAT") == 0) z.append(file, at + 8, n);
    at += 12 + n;
  }
  return z.size() > 6 ? z.substr(2, z.size() - 6) : std::string();
}

// The first block's type, from the two bits after BFINAL.
unsigned first_block_type(const std::string& stream) { return (uint8_t(stream[0]) >> 1) & 3; }

// Stored blocks would time copying, not decoding: a stream counts when it is
// well below its data and starts with a Huffman block.
bool huffman_coded(const sample& s) {
  return !s.stream.empty() && double(s.stream.size()) <= 0.8 * double(s.data.size()) &&
         first_block_type(s.stream) != 0;
}

std::string licence_texts() {
  std::string text;
  for (const auto& p : files_in("/usr/share/common-licenses", false)) text += read_file(p);
  return text;
}

// The saved file of a real game of four players and 2,000 units; empty when
// the game does not start or save.
const std::string& saved_game_file() {
  static const std::string file = [] {
    std::string why, kvs;
    if (start_real_game("inflate_bench", why)) {
      fill_real_game(2000);
      kvs = real_save_file("inflatebench");
    }
    stop_real_game();
    return kvs;
  }();
  return file;
}

std::string base64_of_random(size_t n) {
  const std::string raw = sample_random(n, 31);
  std::string text(2 * n + 16, '\0');
  const int32_t t = base64_encode(reinterpret_cast<const uint8_t*>(raw.data()), uint32_t(n), text.data(),
                                  uint32_t(text.size()));
  text.resize(t > 0 ? size_t(t) : 0);
  return text;
}

// The text with about percent % of its lines (chosen at random) replaced by
// as many random printable characters, line feeds kept.
std::string with_random_lines(std::string text, unsigned percent) {
  std::mt19937 gen(percent);
  bool replace = gen() % 100 < percent;
  for (char& c : text) {
    if (c == '\n') {
      replace = gen() % 100 < percent;
      continue;
    }
    if (replace) c = char(' ' + gen() % 95);
  }
  return text;
}

std::vector<sample> make_samples(int kind, int level) {
  std::vector<sample> out;
  if (kind == kind_png) {
    for (const auto& p : files_in(KO_MEDIA_DIR, true)) {
      if (p.extension() != ".png") continue;
      size_t rows_size = 0;
      sample s{{}, png_stream(read_file(p), rows_size)};
      if (s.stream.empty()) continue;
      s.data.assign(rows_size, '\0');
      if (zlib_inflate_raw(s.stream, reinterpret_cast<unsigned char*>(s.data.data()), rows_size) != long(rows_size))
        continue;
      out.push_back(std::move(s));
    }
    return out;
  }
  if (kind == kind_media_zip) {
    for (const auto& p : files_in(KO_MEDIA_DIR, true)) {
      if (p.extension() == ".png") continue;  // already deflated
      sample s{read_file(p), {}};
      s.stream = zlib_deflate_raw(s.data, level);
      out.push_back(std::move(s));
    }
    return out;
  }
  std::string data;
  if (kind == kind_binary) data = read_file("/usr/bin/cmake");
  else if (kind == kind_saved_game) data = saved_game_file();
  else if (kind == kind_base64_random) data = base64_of_random(1000000);
  else if (kind >= kind_random_lines)
    data = with_random_lines(licence_texts(), random_line_percent[kind - kind_random_lines]);
  else data = licence_texts();
  if (!data.empty()) out.push_back({data, zlib_deflate_raw(data, level)});
  return out;
}

// Made once per (kind, level): the Huffman-coded samples, and an error when
// they are too few to measure.
const input& get_input(int kind, int level) {
  static std::map<std::pair<int, int>, input> cache;
  const auto found = cache.find({kind, level});
  if (found != cache.end()) return found->second;
  input& in = cache[{kind, level}];
  for (sample& s : make_samples(kind, level)) {
    if (!huffman_coded(s)) continue;
    in.data_bytes += s.data.size();
    in.stream_bytes += s.stream.size();
    in.samples.push_back(std::move(s));
  }
  if (in.data_bytes < 100000) in.error = "too little Huffman-coded sample data";
  return in;
}

void label(benchmark::State& state, const input& in, const char* decoder) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.data_bytes));
  const int kind = int(state.range(0));
  state.SetLabel(std::string(decoder) + " " + kind_names[kind] +
                 (kind == kind_png ? std::string(" as stored") : " level " + std::to_string(state.range(1))) +
                 ", " + std::to_string(in.samples.size()) + " streams, stream/data " +
                 std::to_string(double(in.stream_bytes) / double(in.data_bytes)));
}

// The set-up every decoder shares; false (the run skipped) when the input is unfit.
bool prepare(benchmark::State& state, const input*& in, std::vector<uint8_t>& out) {
  in = &get_input(int(state.range(0)), int(state.range(1)));
  if (!in->error.empty()) {
    state.SkipWithError(in->error.c_str());
    return false;
  }
  size_t largest = 0;
  for (const sample& s : in->samples) largest = std::max(largest, s.data.size());
  out.assign(largest, 0);
  return true;
}

// Every sample decoded once by decode(stream, out), which gives the bytes
// produced or -1; the run is skipped when one fails or differs.
template <class Decode>
void run(benchmark::State& state, const char* name, Decode decode) {
  const input* in;
  std::vector<uint8_t> out;
  if (!prepare(state, in, out)) return;
  for (const sample& s : in->samples)
    if (decode(s.stream, out) != long(s.data.size()) || std::memcmp(out.data(), s.data.data(), s.data.size()) != 0) {
      state.SkipWithError("decoded bytes differ");
      return;
    }
  for (auto _ : state)
    for (const sample& s : in->samples) {
      if (decode(s.stream, out) != long(s.data.size())) state.SkipWithError("decoding failed");
      benchmark::DoNotOptimize(out.data());
    }
  label(state, *in, name);
}

void BM_inflate_own(benchmark::State& state) {
  run(state, "own", [](const std::string& stream, std::vector<uint8_t>& out) {
    size_t produced = 0, consumed = 0;
    const int r = inflate_raw(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(), out.data(),
                              out.size(), &produced, &consumed);
    return r == inflate_ok ? long(produced) : -1;
  });
}

void BM_inflate_zlib(benchmark::State& state) {
  run(state, "zlib", [](const std::string& stream, std::vector<uint8_t>& out) {
    return zlib_inflate_raw(stream, out.data(), out.size());
  });
}

void BM_inflate_libdeflate(benchmark::State& state) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  run(state, "libdeflate", [d](const std::string& stream, std::vector<uint8_t>& out) {
    size_t produced = 0;
    return libdeflate_deflate_decompress(d, stream.data(), stream.size(), out.data(), out.size(), &produced) ==
                   LIBDEFLATE_SUCCESS
               ? long(produced)
               : -1;
  });
  libdeflate_free_decompressor(d);
}

// Each input's three decoders run one after the other, each after a warm-up,
// without which the first one measured starts on a cold processor.
const bool registered = [] {
  for (int kind = 0; kind < kind_count; kind++)
    for (int level : {1, 6, 9}) {
      if (kind == kind_png && level != 9) continue;
      const std::pair<const char*, void (*)(benchmark::State&)> decoders[] = {
          {"BM_inflate_own", BM_inflate_own},
          {"BM_inflate_zlib", BM_inflate_zlib},
          {"BM_inflate_libdeflate", BM_inflate_libdeflate}};
      for (const auto& [name, fn] : decoders)
        benchmark::RegisterBenchmark(name, fn)->Args({kind, level})->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
