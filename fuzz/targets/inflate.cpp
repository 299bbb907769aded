// Raw DEFLATE into a buffer of up to 1 MiB, its size taken from the first byte,
// held against zlib: a speed-tuned decoder must still give zlib's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/vfs/inflate_raw.h"
#include "tests/foundation/vfs/deflate_reference.h"

namespace {

// Two refusals of zlib's are ours to pass: a copy from before the start of the
// output (we give zeros for the missing history), and a code incomplete with a
// single symbol longer than one bit (we take any single-symbol code).
bool lenient(const std::string& msg) {
  for (const char* m : {"invalid distance too far back", "invalid code lengths set", "invalid literal/lengths set",
                        "invalid distances set"})
    if (msg == m) return true;
  return false;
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
  const ZlibInflated z = zlib_inflate_raw(in, in_size, ref.data(), room);

  if (z.code == Z_STREAM_END) {
    if (r != inflate_ok || produced != z.produced || consumed != z.consumed) abort();
    if (memcmp(out.data(), ref.data(), produced) != 0) abort();
  }
  if (r == inflate_ok && z.code == Z_DATA_ERROR && !lenient(z.msg)) abort();
  if (r == inflate_ok) {
    size_t counted = 0, counted_in = 0;
    if (inflate_raw(in, in_size, nullptr, 0, &counted, &counted_in) != inflate_ok) abort();
    if (counted != produced || counted_in != consumed) abort();
  }
  return 0;
}
