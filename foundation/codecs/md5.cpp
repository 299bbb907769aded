/*
 * Hashes a buffer with MD5 and turns digests into hex text. md5_buffer runs md5_compress over the
 * whole 64-byte blocks in place, then over the one or two closing blocks built by
 * md5_closing_blocks, so the input is never copied as a whole. The four state words carry the
 * result from block to block, which makes block order essential. Everything lives on the stack or
 * in the caller's digest.
 */
#include "foundation/codecs/md5.h"

#include <cstring>

#include "foundation/text/byte_order.h"
#include "foundation/text/num_text.h"

namespace {

constexpr size_t md5_length_at = 56;  // where the bit count goes in the last block

constexpr uint32_t md5_initial[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};

// T[i] = floor(2^32 * |sin(i + 1)|).
constexpr uint32_t md5_sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation amounts, four per round.
constexpr int md5_shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must stay within 1 to 31, since a shift by 32 is undefined; the table above holds 4 to 23.
uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Round function and message word of step i (rounds F, G, H, I of RFC 1321).
uint32_t step_mix(int i, uint32_t b, uint32_t c, uint32_t d, int& word) {
  // Each round visits all 16 words once in its own order: step 17 reads word (5 * 17 + 1) % 16 =
  // 6, step 49 reads word 7.
  switch (i / 16) {
    case 0: word = i; return (b & c) | (~b & d);
    case 1: word = (5 * i + 1) % 16; return (b & d) | (c & ~d);
    case 2: word = (3 * i + 5) % 16; return b ^ c ^ d;
    default: word = (7 * i) % 16; return c ^ (b | ~d);
  }
}

void md5_compress(uint32_t state[4], const uint8_t* block) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = le32(block + 4 * i);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    int word = 0;
    uint32_t f = step_mix(i, b, c, d, word);
    // Summed before the words move along, because it needs the old a.
    uint32_t sum = a + f + md5_sines[i] + x[word];
    a = d;
    d = c;
    c = b;
    // b still holds its old value here, already saved in c, so this must come last.
    b = b + rotl(sum, md5_shifts[i / 16][i % 4]);
  }
  // The block's result is added to the state it started from, wrapping modulo 2^32.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

int md5_closing_blocks(uint8_t out[2 * md5_block], const uint8_t* rest_bytes, uint64_t length) {
  const auto rest = static_cast<size_t>(length % md5_block);
  std::memset(out, 0, 2 * md5_block);
  // With no rest, rest_bytes may be null, which memcpy must not be given even for zero bytes.
  if (rest > 0) std::memcpy(out, rest_bytes, rest);
  out[rest] = 0x80;
  // The 0x80 byte must fit before the count: a rest of 55 puts it at 55 and fills one block, a
  // rest of 56 needs a second.
  const int blocks = rest >= md5_length_at ? 2 : 1;
  // The full 64-bit bit count, so inputs of 512 MiB and more still hash as RFC 1321 says.
  const uint64_t bits = length * 8;
  uint8_t* count = out + (blocks - 1) * md5_block + md5_length_at;
  put_le32(count, static_cast<uint32_t>(bits));
  put_le32(count + 4, static_cast<uint32_t>(bits >> 32));
  return blocks;
}

void md5_buffer(md5_digest& digest, const void* data, int64_t length) {
  digest.fill(0);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  uint64_t n = length > 0 ? static_cast<uint64_t>(length) : 0;
  uint32_t state[4] = {md5_initial[0], md5_initial[1], md5_initial[2], md5_initial[3]};
  uint64_t whole = n - n % md5_block;
  for (uint64_t at = 0; at < whole; at += md5_block) md5_compress(state, p + at);
  uint8_t closing[2 * md5_block];
  // For n = 130, whole is 128: two blocks are hashed in place and the last 2 bytes go into one
  // closing block.
  const int blocks = md5_closing_blocks(closing, p + whole, n);
  for (int b = 0; b < blocks; ++b) md5_compress(state, closing + b * md5_block);
  for (int i = 0; i < 4; ++i) put_le32(digest.data() + 4 * i, state[i]);
}

void md5_string(md5_digest& digest, std::string_view text) {
  md5_buffer(digest, text.data(), static_cast<int64_t>(text.size()));
}

std::string md5_hex(const md5_digest& digest) {
  std::string out;
  out.reserve(2 * digest.size());
  for (uint8_t b : digest) out += byte_to_hex(b);
  return out;
}
