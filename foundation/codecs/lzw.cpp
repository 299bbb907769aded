#include "foundation/codecs/lzw.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr uint32_t code_clear = 256;
constexpr uint32_t code_end = 257;
constexpr uint32_t code_last_learned = 4093;  // the clear follows right after it
constexpr uint32_t dict_size = 4096;
constexpr uint16_t no_prefix = 256;  // a single-byte string has no prefix
constexpr uint8_t min_width = 9;

struct lzw_entry {
  uint16_t code;
  uint16_t prefix;
  uint8_t last;
  uint8_t first;
};

// One compression or expansion; a single allocation per call.
struct lzw_state {
  uint32_t next_code;  // the highest code in use
  uint8_t width;
  lzw_entry dict[dict_size];
  // Compressor: per prefix code the codes learned with it, in learning order,
  // linked through chain_next (0 ends a list: no learned code is below 258).
  uint16_t chain_head[dict_size];
  uint16_t chain_tail[dict_size];
  uint16_t chain_next[dict_size];
  // Expander: length of each code's string and where in the output it stands
  // (a learned string is the previous one plus the next byte, so it was
  // written already and is copied from there).
  uint16_t length[dict_size];
  uint32_t offset[dict_size];
};

std::unique_ptr<lzw_state> new_state() {
  auto s = std::make_unique<lzw_state>();
  for (uint32_t i = 0; i < dict_size; ++i) {
    uint8_t byte = i < 256 ? static_cast<uint8_t>(i) : 0;
    s->dict[i] = {static_cast<uint16_t>(i), no_prefix, byte, byte};
    s->length[i] = 1;
  }
  std::memset(s->chain_head, 0, sizeof s->chain_head);
  s->next_code = code_clear + 1;
  s->width = min_width;
  return s;
}

// ---- compressor ----

struct bit_writer {
  uint8_t* out;
  uint64_t capacity_bits;
  uint64_t bits = 0;  // written so far
  bool overflow = false;
};

// Appends a code of `width` bits, most significant bit first, into the zeroed
// output; refuses (and remembers) a code that would pass the capacity.
void put_code(bit_writer& w, uint32_t code, uint8_t width) {
  if (w.overflow || w.bits + width > w.capacity_bits) {
    w.overflow = true;
    return;
  }
  for (uint8_t left = width; left > 0;) {
    uint64_t byte = w.bits >> 3;
    uint8_t free_bits = static_cast<uint8_t>(8 - (w.bits & 7));
    uint8_t take = left < free_bits ? left : free_bits;
    uint32_t part = (code >> (left - take)) & ((1u << take) - 1);
    w.out[byte] |= static_cast<uint8_t>(part << (free_bits - take));
    w.bits += take;
    left -= take;
  }
}

// The code learned for (prefix, byte), or 0 when there is none.
uint16_t find_pair(const lzw_state& s, uint32_t prefix, uint8_t byte) {
  for (uint16_t k = s.chain_head[prefix]; k != 0; k = s.chain_next[k])
    if (s.dict[k].last == byte) return k;
  return 0;
}

void learn_pair(lzw_state& s, uint32_t prefix, uint8_t byte) {
  uint16_t code = static_cast<uint16_t>(++s.next_code);
  s.dict[code] = {code, static_cast<uint16_t>(prefix), byte, s.dict[prefix].first};
  s.chain_next[code] = 0;
  if (s.chain_head[prefix] == 0)
    s.chain_head[prefix] = code;
  else
    s.chain_next[s.chain_tail[prefix]] = code;
  s.chain_tail[prefix] = code;
}

// ---- expander ----

struct bit_reader {
  const uint8_t* in;
  uint32_t length;
  uint32_t next_byte = 0;  // next byte to load into acc
  uint32_t acc = 0;
  uint8_t acc_bits = 0;
  uint64_t consumed = 0;  // bits taken as codes
};

uint32_t get_code(bit_reader& r, uint8_t width) {
  while (r.acc_bits < width) {
    uint8_t b = r.next_byte < r.length ? r.in[r.next_byte] : 0;
    ++r.next_byte;
    r.acc = (r.acc << 8) | b;
    r.acc_bits += 8;
  }
  r.acc_bits -= width;
  r.consumed += width;
  uint32_t code = (r.acc >> r.acc_bits) & ((1u << width) - 1);
  r.acc &= (1u << r.acc_bits) - 1;
  return code;
}

// The compressor writes the end code at the width it has, so after the code
// at which the expander widens (one learned code later than the compressor)
// the end may still stand at the old width: it does when the next code read at
// that width is the end and nothing but zero bits follows it. A wider code
// never looks like that, since the real end code, with a 1 bit, comes after it.
bool ends_at_width(const bit_reader& r, uint8_t width) {
  bit_reader t = r;
  if (get_code(t, width) != code_end || t.acc != 0) return false;
  for (uint32_t i = t.next_byte; i < t.length; ++i)
    if (t.in[i] != 0) return false;
  return true;
}

// Learns (prefix, byte) under next_code + 1, with prefix's string the last one
// written, just before out; false when the dictionary is full, which only a
// damaged stream reaches (a clear follows 4093).
bool learn_expanded(lzw_state& s, uint32_t prefix, uint8_t byte, uint32_t out) {
  if (s.next_code >= code_last_learned) return false;
  uint32_t code = ++s.next_code;
  s.offset[code] = out - s.length[prefix];
  s.dict[code] = {static_cast<uint16_t>(code), static_cast<uint16_t>(prefix), byte,
                  s.dict[prefix].first};
  s.length[code] = static_cast<uint16_t>(s.length[prefix] + 1);
  if (code == 510 || code == 1022 || code == 2046)
    ++s.width;
  else if (code == code_last_learned)
    s.width = min_width;
  return true;
}

// Writes code's string at output + out, cut to `room` bytes; returns the
// bytes written. A string defined by the code itself overlaps its source,
// so it is copied forward a byte at a time.
uint32_t put_string(const lzw_state& s, uint32_t code, uint8_t* output, uint32_t out, uint32_t room) {
  if (code < 256) {
    output[out] = static_cast<uint8_t>(code);
    return 1;
  }
  const uint32_t len = s.length[code];
  const uint32_t n = len < room ? len : room;
  const uint32_t from = s.offset[code];
  if (out - from >= n) {
    std::memcpy(output + out, output + from, n);
  } else {
    for (uint32_t i = 0; i < n; ++i) output[out + i] = output[from + i];
  }
  return n;
}

}  // namespace

int32_t lzw_compress(const uint8_t* input, uint8_t* output, uint32_t input_length,
                     uint32_t output_capacity, uint8_t drop_bits) {
  if (output_capacity > 0) std::memset(output, 0, output_capacity);
  auto s = new_state();
  bit_writer w{output, uint64_t{output_capacity} * 8};
  const uint8_t mask = drop_bits >= 8 ? 0 : static_cast<uint8_t>((0xFFu >> drop_bits) << drop_bits);
  put_code(w, code_clear, s->width);
  int32_t cur = -1;  // the current string's code; -1 while it is empty
  for (uint32_t i = 0; i < input_length; ++i) {
    uint8_t c = input[i] & mask;
    if (cur < 0) {
      cur = c;
      continue;
    }
    uint16_t found = find_pair(*s, static_cast<uint32_t>(cur), c);
    if (found != 0) {
      cur = found;
      continue;
    }
    put_code(w, static_cast<uint32_t>(cur), s->width);
    learn_pair(*s, static_cast<uint32_t>(cur), c);
    cur = c;
    uint32_t learned = s->next_code;
    if (learned == 511 || learned == 1023 || learned == 2047) {
      ++s->width;
    } else if (learned == code_last_learned) {
      put_code(w, code_clear, s->width);
      s->width = min_width;
      std::memset(s->chain_head, 0, sizeof s->chain_head);
      s->next_code = code_clear + 1;
    }
  }
  put_code(w, cur < 0 ? code_clear : static_cast<uint32_t>(cur), s->width);
  put_code(w, code_end, s->width);
  uint64_t count = w.bits / 8 + 1;
  if (w.overflow || count > output_capacity || count > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(count);
}

uint64_t lzw_expand_max(uint32_t input_length) {
  // Every code takes at least min_width bits and writes at most the longest
  // string the dictionary can learn, one byte longer per learned code.
  constexpr uint64_t longest = code_last_learned - code_clear;
  return (8 * static_cast<uint64_t>(input_length) / min_width + 1) * longest;
}

int32_t lzw_expand(const uint8_t* input, uint8_t* output, uint32_t input_length,
                   uint32_t output_limit) {
  auto s = new_state();
  bit_reader r{input, input_length};
  uint32_t out = 0;
  int32_t prev = -1;  // previous code; -1 after a clear
  for (uint32_t code = get_code(r, s->width); code != code_end; code = get_code(r, s->width)) {
    if (r.consumed / 8 >= input_length || out >= output_limit) break;
    if (code == code_clear) {
      s->next_code = code_clear + 1;
      s->width = min_width;
      prev = -1;
      continue;
    }
    if (code > s->next_code + 1) break;
    const uint8_t width = s->width;
    if (code == s->next_code + 1) {
      // The string being defined by this very code: prev's string + its first byte.
      if (prev < 0 || !learn_expanded(*s, static_cast<uint32_t>(prev), s->dict[prev].first, out)) break;
    } else if (prev >= 0 &&
               !learn_expanded(*s, static_cast<uint32_t>(prev), s->dict[code].first, out)) {
      break;
    }
    uint32_t room = output_limit - out;
    uint32_t n = put_string(*s, code, output, out, room);
    out += n;
    if (n == room) break;
    prev = static_cast<int32_t>(code);
    if (s->width > width && ends_at_width(r, width)) break;
  }
  return static_cast<int32_t>(out);
}
