// For the DEFLATE decoder's tests, benchmark and fuzz target: zlib as the independent
// reference (raw streams, no wrapper) and reproducible sample inputs.
#pragma once

#include <zlib.h>

#include <random>
#include <string>

// The raw DEFLATE stream zlib makes of data; empty on a zlib failure.
inline std::string zlib_deflate_raw(const std::string& data, int level, int strategy = Z_DEFAULT_STRATEGY) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) return {};
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int r = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return r == Z_STREAM_END ? out : std::string();
}

// What zlib's raw inflate of a whole stream gave: its result code, the bytes
// produced and consumed, and its message (empty when it gave none).
struct ZlibInflated {
  int code;
  size_t produced;
  size_t consumed;
  std::string msg;
};

// zlib's raw inflate of in[0, in_size) into out (out_size bytes), with an
// optional preset history.
inline ZlibInflated zlib_inflate_raw(const unsigned char* in, size_t in_size, unsigned char* out, size_t out_size,
                                     const std::string& history = {}) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return {Z_MEM_ERROR, 0, 0, {}};
  if (!history.empty())
    inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(history.data()), uInt(history.size()));
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = uInt(in_size);
  z.next_out = out;
  z.avail_out = uInt(out_size);
  ZlibInflated r{inflate(&z, Z_FINISH), z.total_out, in_size - z.avail_in, z.msg ? z.msg : ""};
  inflateEnd(&z);
  return r;
}

// The same for a whole stream held in a string: the bytes produced, or -1
// unless the stream ended.
inline long zlib_inflate_raw(const std::string& stream, unsigned char* out, size_t out_size,
                             const std::string& history = {}) {
  const ZlibInflated r = zlib_inflate_raw(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), out,
                                          out_size, history);
  return r.code == Z_STREAM_END ? long(r.produced) : -1;
}

// size bytes of text-like data: words of a small vocabulary, drawn with a
// skewed frequency, in lines of sentences.
inline std::string sample_text(size_t size, unsigned seed) {
  static const char* const words[] = {
      "the",    "unit",    "moves",   "to",        "a",       "cell",      "of",     "map",      "and",
      "fires",  "at",      "enemy",   "tank",      "with",    "fuel",      "gold",   "power",    "base",
      "builds", "mine",    "road",    "player",    "turn",    "ends",      "scan",   "range",    "armour",
      "speed",  "cost",    "factory", "research",  "upgrade", "transport", "sea",    "air",      "land",
      "depot",  "storage", "allied",  "surrender", "landing", "domain",    "rubble", "explodes", "path"};
  constexpr size_t n = sizeof words / sizeof words[0];
  std::mt19937 gen(seed);
  std::string out;
  out.reserve(size + 16);
  size_t in_line = 0;
  while (out.size() < size) {
    const size_t a = gen() % n, b = gen() % n;
    out += words[a < b ? a : b];  // smaller indices come more often
    in_line++;
    if (gen() % 9 == 0)
      out += (gen() % 3 == 0) ? ", " : ". ";
    else
      out += ' ';
    if (in_line > 12 && gen() % 4 == 0) {
      out += std::to_string(gen() % 1000);
      out += "\r\n";
      in_line = 0;
    }
  }
  out.resize(size);
  return out;
}

// size uniformly random bytes.
inline std::string sample_random(size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(size, '\0');
  for (char& c : out) c = char(gen() & 0xFF);
  return out;
}
