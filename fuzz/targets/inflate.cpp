// Raw DEFLATE into a buffer of up to 1 MiB, its size taken from the first byte,
// held against zlib: a speed-tuned decoder must still give zlib's bytes.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/vfs/inflate_raw.h"

namespace {

struct ZlibResult {
  int code;
  size_t produced;
  size_t consumed;
  bool lenient_refusal;  // a refusal our decoder need not share
};

// Two refusals of zlib's are ours to pass: a copy from before the start of the
// output (we give zeros for the missing history), and a code incomplete with a
// single symbol longer than one bit (we take any single-symbol code).
bool lenient(const char* msg) {
  if (msg == nullptr) return false;
  for (const char* m : {"invalid distance too far back", "invalid code lengths set", "invalid literal/lengths set",
                        "invalid distances set"})
    if (strcmp(msg, m) == 0) return true;
  return false;
}

ZlibResult zlib_inflate(const uint8_t* in, size_t in_size, uint8_t* out, size_t room) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) abort();
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = uInt(in_size);
  z.next_out = out;
  z.avail_out = uInt(room);
  ZlibResult r{inflate(&z, Z_FINISH), z.total_out, in_size - z.avail_in, false};
  r.lenient_refusal = lenient(z.msg);
  inflateEnd(&z);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t room = size_t{1} << (data[0] % 21);
  const uint8_t* in = data + 1;
  const size_t in_size = size - 1;
  std::vector<uint8_t> out(room), ref(room);
  size_t produced = 0, consumed = 0;
  const int r = inflate_raw(in, in_size, out.data(), out.size(), &produced, &consumed);
  const ZlibResult z = zlib_inflate(in, in_size, ref.data(), room);

  if (z.code == Z_STREAM_END) {
    if (r != inflate_ok || produced != z.produced || consumed != z.consumed) abort();
    if (memcmp(out.data(), ref.data(), produced) != 0) abort();
  }
  if (r == inflate_ok && z.code == Z_DATA_ERROR && !z.lenient_refusal) abort();
  if (r == inflate_ok) {
    size_t counted = 0, counted_in = 0;
    if (inflate_raw(in, in_size, nullptr, 0, &counted, &counted_in) != inflate_ok) abort();
    if (counted != produced || counted_in != consumed) abort();
  }
  return 0;
}
