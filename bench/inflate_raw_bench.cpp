// The project's raw DEFLATE decoder beside zlib's raw inflate and libdeflate
// on the same streams: real text (the licence texts installed with the
// system) and a real program (cmake, which every build of ours has), each
// compressed by zlib at levels 1, 6 and 9. Compare the "own", "zlib" and
// "libdeflate" lines of one input.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "foundation/vfs/inflate_raw.h"
#include "tests/foundation/vfs/deflate_reference.h"

namespace {

namespace fs = std::filesystem;

struct input {
  std::string data;
  std::string stream;
  std::string error;  // why the input cannot measure decoding
};

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// kind 0: every licence text, in name order; kind 1: the cmake program.
std::string real_data(int kind) {
  if (kind == 1) return read_file("/usr/bin/cmake");
  std::vector<fs::path> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/share/common-licenses", ec))
    if (e.is_regular_file()) names.push_back(e.path());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const auto& p : names) text += read_file(p);
  return text;
}

// The first block's type, from the two bits after BFINAL.
unsigned first_block_type(const std::string& stream) { return (uint8_t(stream[0]) >> 1) & 3; }

// Made once per (kind, level). Stored blocks would time copying, not
// decoding: the stream must be well below its data and start with a
// Huffman block.
const input& get_input(int kind, int level) {
  static std::map<std::pair<int, int>, input> cache;
  input& in = cache[{kind, level}];
  if (in.data.empty() && in.error.empty()) {
    in.data = real_data(kind);
    if (in.data.size() < 100000) {
      in.error = "sample data missing";
      return in;
    }
    in.stream = zlib_deflate_raw(in.data, level);
    if (in.stream.empty() || double(in.stream.size()) > 0.8 * double(in.data.size()) ||
        first_block_type(in.stream) == 0)
      in.error = "stream is not Huffman-coded";
  }
  return in;
}

void label(benchmark::State& state, const input& in, const char* decoder) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.data.size()));
  state.SetLabel(std::string(decoder) + (state.range(0) == 0 ? " text" : " binary") + " level " +
                 std::to_string(state.range(1)) + ", stream/data " +
                 std::to_string(double(in.stream.size()) / double(in.data.size())));
}

// The set-up every decoder shares; false (the run skipped) when the input is unfit.
bool prepare(benchmark::State& state, const input*& in, std::vector<uint8_t>& out) {
  in = &get_input(int(state.range(0)), int(state.range(1)));
  if (!in->error.empty()) {
    state.SkipWithError(in->error.c_str());
    return false;
  }
  out.assign(in->data.size(), 0);
  return true;
}

void check_output(benchmark::State& state, const input& in, const std::vector<uint8_t>& out) {
  if (std::string(out.begin(), out.end()) != in.data) state.SkipWithError("decoded bytes differ");
}

void BM_inflate_own(benchmark::State& state) {
  const input* in;
  std::vector<uint8_t> out;
  if (!prepare(state, in, out)) return;
  for (auto _ : state) {
    size_t produced = 0, consumed = 0;
    const int r = inflate_raw(reinterpret_cast<const uint8_t*>(in->stream.data()), in->stream.size(),
                              out.data(), out.size(), &produced, &consumed);
    if (r != inflate_ok || produced != in->data.size()) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  check_output(state, *in, out);
  label(state, *in, "own");
}

void BM_inflate_zlib(benchmark::State& state) {
  const input* in;
  std::vector<uint8_t> out;
  if (!prepare(state, in, out)) return;
  for (auto _ : state) {
    if (zlib_inflate_raw(in->stream, out.data(), out.size()) != long(in->data.size()))
      state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  check_output(state, *in, out);
  label(state, *in, "zlib");
}

void BM_inflate_libdeflate(benchmark::State& state) {
  const input* in;
  std::vector<uint8_t> out;
  if (!prepare(state, in, out)) return;
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    size_t produced = 0;
    if (libdeflate_deflate_decompress(d, in->stream.data(), in->stream.size(), out.data(), out.size(),
                                      &produced) != LIBDEFLATE_SUCCESS ||
        produced != in->data.size())
      state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_decompressor(d);
  check_output(state, *in, out);
  label(state, *in, "libdeflate");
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
