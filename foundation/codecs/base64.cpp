/*
 * Turns bytes into Base64 text and back. Encoding works out the whole text length first and
 * refuses before writing anything, then writes groups of three bytes and last a padded group for
 * one or two left over. Decoding looks characters up in a shared reverse table that has to be
 * filled beforehand, which the first decode does itself if needed.
 */
#include "foundation/codecs/base64.h"

namespace {

constexpr char base64_alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint32_t groups_per_line = 19;
// Both markers lie outside the data values 0 to 63, so one lookup tells data, padding and bad
// characters apart.
constexpr uint8_t value_pad = 64;
constexpr uint8_t value_bad = 255;

uint8_t base64_reverse[256];
bool reverse_ready = false;

// 58 bytes make 19 whole groups and one left over: 76 + 1 + 4 = 81 characters. Counted in 64 bits,
// since the text for a large 32-bit length would overflow.
uint64_t encoded_length(uint32_t length) {
  uint64_t groups = length / 3;
  return groups * 4 + groups / groups_per_line + (length % 3 ? 4 : 0);
}

char* put_group(char* out, uint8_t b0, uint8_t b1, uint8_t b2) {
  out[0] = base64_alphabet[b0 >> 2];
  out[1] = base64_alphabet[((b0 & 3) << 4) | (b1 >> 4)];
  out[2] = base64_alphabet[((b1 & 15) << 2) | (b2 >> 6)];
  out[3] = base64_alphabet[b2 & 63];
  return out + 4;
}

bool is_line_break(char c) { return c == '\n' || c == '\r'; }

}  // namespace

void base64_init() {
  for (uint8_t& v : base64_reverse) v = value_bad;
  for (int i = 0; i < 64; ++i) base64_reverse[static_cast<uint8_t>(base64_alphabet[i])] = static_cast<uint8_t>(i);
  base64_reverse[static_cast<uint8_t>('=')] = value_pad;
  reverse_ready = true;
}

int32_t base64_encode(const uint8_t* input, uint32_t length, char* output,
                      uint32_t output_capacity) {
  uint64_t need = encoded_length(length);
  if (need > output_capacity || need > INT32_MAX) return -1;
  if (length > 0 && (!input || !output)) return -1;
  char* out = output;
  uint32_t groups = length / 3;
  const uint8_t* in = input;
  for (uint32_t g = 1; g <= groups; ++g, in += 3) {
    out = put_group(out, in[0], in[1], in[2]);
    if (g % groups_per_line == 0) *out++ = '\n';
  }
  uint32_t rest = length % 3;
  if (rest > 0) {
    // The returned pointer is ignored, so out still points at this group while the padding is put
    // in. The single byte 65 becomes "QQ==".
    put_group(out, in[0], rest == 2 ? in[1] : 0, 0);
    out[3] = '=';
    if (rest == 1) out[2] = '=';
    out += 4;
  }
  return static_cast<int32_t>(out - output);
}

int32_t base64_decode(const char* input, uint32_t length, uint8_t* output) {
  if (length > 0 && (!input || !output)) return -1;
  if (!reverse_ready) base64_init();
  uint32_t pos = 0;
  int32_t count = 0;
  while (pos < length) {
    uint8_t x[4];
    for (uint8_t& v : x) {
      while (pos < length && is_line_break(input[pos])) ++pos;
      if (pos >= length) return count;  // a group cut short adds nothing
      v = base64_reverse[static_cast<uint8_t>(input[pos++])];
    }
    // A bad character ends the text; that group adds and removes nothing.
    if (x[0] == value_bad || x[1] == value_bad || x[2] == value_bad || x[3] == value_bad)
      return count;
    int32_t pad = x[2] == value_pad ? 2 : x[3] == value_pad ? 1 : 0;
    output[count] = static_cast<uint8_t>((x[0] << 2) | (x[1] >> 4));
    output[count + 1] = static_cast<uint8_t>((x[1] << 4) | (x[2] >> 2));
    // Three bytes are stored even for a padded group, but count moves on by the data bytes alone,
    // so the next group overwrites the surplus. "QQ==" stores 65 first and adds 1.
    output[count + 2] = static_cast<uint8_t>((x[2] << 6) | x[3]);
    count += 3 - pad;
  }
  return count;
}
