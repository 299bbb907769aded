// The project's raw DEFLATE decoder beside zlib's raw inflate and libdeflate
// on the same streams: 20 MB of text and 20 MB of random bytes, compressed by
// zlib at levels 1, 6 and 9. Compare the "own", "zlib" and "libdeflate" lines
// of one input.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/vfs/inflate_raw.h"
#include "tests/foundation/vfs/deflate_reference.h"

namespace {

constexpr size_t input_size = 20 * 1000 * 1000;

struct input {
  std::string data;
  std::string stream;
};

// kind 0 text, 1 random; made once per (kind, level).
const input& get_input(int kind, int level) {
  static std::map<std::pair<int, int>, input> cache;
  input& in = cache[{kind, level}];
  if (in.data.empty()) {
    in.data = kind == 0 ? sample_text(input_size, 1) : sample_random(input_size, 2);
    in.stream = zlib_deflate_raw(in.data, level);
  }
  return in;
}

void label(benchmark::State& state, const input& in, const char* decoder) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.data.size()));
  state.SetLabel(std::string(decoder) + (state.range(0) == 0 ? " text" : " random") + " level " +
                 std::to_string(state.range(1)) + ", stream/data " +
                 std::to_string(double(in.stream.size()) / double(in.data.size())));
}

void BM_inflate_own(benchmark::State& state) {
  const input& in = get_input(int(state.range(0)), int(state.range(1)));
  std::vector<uint8_t> out(in.data.size());
  for (auto _ : state) {
    size_t produced = 0, consumed = 0;
    const int r = inflate_raw(reinterpret_cast<const uint8_t*>(in.stream.data()), in.stream.size(),
                              out.data(), out.size(), &produced, &consumed);
    if (r != inflate_ok || produced != in.data.size()) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  label(state, in, "own");
}

void BM_inflate_zlib(benchmark::State& state) {
  const input& in = get_input(int(state.range(0)), int(state.range(1)));
  std::vector<uint8_t> out(in.data.size());
  for (auto _ : state) {
    if (zlib_inflate_raw(in.stream, out.data(), out.size()) != long(in.data.size()))
      state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  label(state, in, "zlib");
}

void BM_inflate_libdeflate(benchmark::State& state) {
  const input& in = get_input(int(state.range(0)), int(state.range(1)));
  std::vector<uint8_t> out(in.data.size());
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    size_t produced = 0;
    if (libdeflate_deflate_decompress(d, in.stream.data(), in.stream.size(), out.data(), out.size(),
                                      &produced) != LIBDEFLATE_SUCCESS ||
        produced != in.data.size())
      state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_decompressor(d);
  label(state, in, "libdeflate");
}

// Each input's three decoders run one after the other.
const bool registered = [] {
  for (int kind : {0, 1})
    for (int level : {1, 6, 9}) {
      benchmark::RegisterBenchmark("BM_inflate_own", BM_inflate_own)
          ->Args({kind, level})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_inflate_zlib", BM_inflate_zlib)
          ->Args({kind, level})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_inflate_libdeflate", BM_inflate_libdeflate)
          ->Args({kind, level})
          ->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
