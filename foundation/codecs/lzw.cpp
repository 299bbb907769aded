#include "foundation/codecs/lzw.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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
  s->next_code = code_clear + 1;
  s->width = min_width;
  return s;
}

// ---- compressor ----

// Codes are gathered most significant bit first in a word and stored four
// bytes at a time, whole bytes, so the output needs no clearing before.
struct bit_writer {
  uint8_t* out;
  uint64_t capacity_bits;
  uint64_t bits = 0;  // written so far
  uint64_t acc = 0;   // its last acc_bits bits are not stored yet
  uint32_t acc_bits = 0;
  uint8_t* next = out;  // where they go
  bool overflow = false;
};

// Appends a code of `width` bits; refuses (and remembers) a code that would
// pass the capacity. Stored bits never pass it: they end at a byte boundary
// at or before the bits written.
inline void put_code(bit_writer& w, uint32_t code, uint8_t width) {
  if (w.overflow || w.bits + width > w.capacity_bits) {
    w.overflow = true;
    return;
  }
  w.bits += width;
  w.acc = w.acc << width | code;
  w.acc_bits += width;
  if (w.acc_bits >= 32) {
    w.acc_bits -= 32;
    const uint32_t word = uint32_t(w.acc >> w.acc_bits);
    const uint8_t be[4] = {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)};
    std::memcpy(w.next, be, 4);
    w.next += 4;
  }
}

// Stores the bits still gathered, the last byte filled with zeros, and zero
// bytes up to `until`.
void flush_codes(bit_writer& w, const uint8_t* until) {
  for (; w.acc_bits >= 8; w.acc_bits -= 8) *w.next++ = uint8_t(w.acc >> (w.acc_bits - 8));
  if (w.acc_bits > 0) *w.next++ = uint8_t(w.acc << (8 - w.acc_bits));
  w.acc_bits = 0;
  while (w.next < until) *w.next++ = 0;
}

// The codes learned so far by (prefix code, byte). Each code remembers the
// child it last learned or led to, which the next byte most often continues,
// and its first child, the only one of most codes. The children after the
// first are found in an open-addressing table of twice the dictionary's size,
// small enough for the first-level cache. A slot holds the key
// (prefix << 8 | byte) above the code; 0 is free (no learned code is 0).
constexpr uint32_t pair_slot_bits = 13;
constexpr uint32_t pair_slots = 1u << pair_slot_bits;
// A child's byte is kept in 16 bits, so that no byte matches the empty one.
constexpr uint16_t no_child = 0x100;
// Saved games run long through strings learned before (long runs of zero
// bytes above all), so a code also remembers the path_length bytes the input
// took from it the last time and the code they led to: the walk follows them
// with one comparison. Only codes of strings 1, 1 + path_length,
// 1 + 2 * path_length, ... bytes long have paths, so that the walks of
// strings with the same start meet at the same codes.
constexpr uint32_t path_length = 16;

struct path_bytes {
  uint64_t word[2];
};

struct pair_table {
  uint32_t slot[pair_slots];
  uint16_t recent_byte[dict_size];
  uint16_t recent_code[dict_size];
  uint16_t first_byte[dict_size];
  uint16_t first_code[dict_size];
  path_bytes path[dict_size];
  uint16_t path_end[dict_size];  // 0: no path yet
};

void clear_pairs(pair_table& t) {
  std::memset(t.slot, 0, sizeof t.slot);
  std::fill(std::begin(t.recent_byte), std::end(t.recent_byte), no_child);
  std::fill(std::begin(t.first_byte), std::end(t.first_byte), no_child);
  std::fill(std::begin(t.path_end), std::end(t.path_end), 0);
}

inline void remember_child(pair_table& t, uint32_t code, uint32_t child, uint8_t byte) {
  t.recent_byte[code] = byte;
  t.recent_code[code] = uint16_t(child);
}

inline uint32_t pair_key(uint32_t prefix, uint8_t byte) { return prefix << 8 | byte; }

// The slot of key, or the free slot where it would go.
inline uint32_t find_slot(const pair_table& t, uint32_t key) {
  uint32_t i = (key * 0x9E3779B1u) >> (32 - pair_slot_bits);
  while (t.slot[i] != 0 && t.slot[i] >> 12 != key) i = (i + 1) & (pair_slots - 1);
  return i;
}

// The path_length bytes at p, masked.
inline path_bytes read_path(const uint8_t* p, uint64_t mask) {
  path_bytes b;
  std::memcpy(b.word, p, sizeof b.word);
  b.word[0] &= mask;
  b.word[1] &= mask;
  return b;
}

inline bool same_path(const path_bytes& a, const path_bytes& b) {
  return ((a.word[0] ^ b.word[0]) | (a.word[1] ^ b.word[1])) == 0;
}

// One compression: the code writer and what the dictionary has learned.
struct compressor {
  compressor(uint8_t* output, uint32_t capacity) : w{output, uint64_t{capacity} * 8} { clear_pairs(pairs); }
  bit_writer w;
  uint32_t next_code = code_clear + 1;  // the highest code in use
  uint8_t width = min_width;
  pair_table pairs;
};

// Writes cur and learns (cur, c) as the next code, the slot being where the
// key goes if it is needed; clears the dictionary once it is full.
void learn(compressor& z, uint32_t cur, uint8_t c, uint32_t slot) {
  pair_table& t = z.pairs;
  put_code(z.w, cur, z.width);
  const uint32_t learned = ++z.next_code;
  if (t.first_byte[cur] == no_child) {
    t.first_byte[cur] = c;
    t.first_code[cur] = uint16_t(learned);
  } else {
    t.slot[slot] = pair_key(cur, c) << 12 | learned;
  }
  remember_child(t, cur, learned, c);
  if (learned == 511 || learned == 1023 || learned == 2047) {
    ++z.width;
  } else if (learned == code_last_learned) {
    put_code(z.w, code_clear, z.width);
    z.width = min_width;
    clear_pairs(t);
    z.next_code = code_clear + 1;
  }
}

// The code after cur and c when cur's remembered child does not end in c:
// another learned child, or c alone once cur is written and (cur, c)
// learned. Kept out of the loop that follows the remembered children.
uint32_t step_other(compressor& z, uint32_t cur, uint8_t c) {
  pair_table& t = z.pairs;
  const uint16_t first = t.first_byte[cur];
  uint32_t found = 0, slot = 0;
  if (first == c) {
    found = t.first_code[cur];
  } else if (first != no_child) {
    slot = find_slot(t, pair_key(cur, c));
    found = t.slot[slot] & 0xFFF;
  }
  if (found != 0) {
    remember_child(t, cur, found, c);
    return found;
  }
  learn(z, cur, c, slot);
  return c;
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
  auto z = std::make_unique<compressor>(output, output_capacity);
  const uint8_t mask = drop_bits >= 8 ? 0 : static_cast<uint8_t>((0xFFu >> drop_bits) << drop_bits);
  put_code(z->w, code_clear, z->width);
  uint32_t cur = code_clear;  // the current string's code; the clear code while it is empty
  if (input_length > 0) {
    cur = input[0] & mask;
    const uint64_t mask8 = mask * 0x0101010101010101ull;
    const pair_table& t = z->pairs;
    const uint8_t* p = input + 1;
    const uint8_t* const end = input + input_length;
    const uint8_t* const last_path = input_length > path_length ? end - path_length : input;
    for (;;) {
      // cur's string is 1 + k * path_length bytes long here.
      while (p <= last_path && t.path_end[cur] != 0 && same_path(read_path(p, mask8), t.path[cur])) {
        cur = t.path_end[cur];
        p += path_length;
      }
      const uint32_t from = cur;
      const uint8_t* const start = p;
      const uint8_t* const stop = end - p > path_length ? p + path_length : end;
      for (; p != stop; ++p) {
        const uint8_t c = *p & mask;
        if (t.recent_byte[cur] == c) [[likely]] {
          cur = t.recent_code[cur];
        } else {
          cur = step_other(*z, cur, c);
          if (cur < 256) break;  // a string written, cur the next one's first byte
        }
      }
      if (p == end) break;
      if (p == stop) {
        z->pairs.path[from] = read_path(start, mask8);
        z->pairs.path_end[from] = uint16_t(cur);
      } else {
        ++p;
      }
    }
  }
  put_code(z->w, cur, z->width);
  put_code(z->w, code_end, z->width);
  const uint64_t count = z->w.bits / 8 + 1;
  if (z->w.overflow || count > output_capacity || count > std::numeric_limits<int32_t>::max())
    return 0;
  flush_codes(z->w, output + count);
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
