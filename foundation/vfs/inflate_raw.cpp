#include "foundation/vfs/inflate_raw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the bit reader loads little-endian words");

namespace {

// A decoding table entry packs what one lookup needs: bits 0-7 the bits to
// drop (the code and its extra bits together; for a subtable link the root
// bits), 8-12 the index width of the table looked up after it, 13-15 flags,
// 16-21 the code's own length, which the extra bits follow, 22-30 the value
// (literal byte, length base, distance symbol, code-length symbol), bit 31 set
// for a literal. So the low 16 bits are the bit-field that holds the index of
// the next look-up, one instruction on BMI1. A link holds its subtable's start
// in bits 16-27 and the subtable's index width in bits 28-30.
constexpr uint32_t kind_literal = 0;
constexpr uint32_t kind_value = 1;  // length, distance or code-length symbol
constexpr uint32_t kind_end = 2;
constexpr uint32_t kind_subtable = 3;
constexpr uint32_t kind_invalid = 4;

constexpr uint32_t flag_literal = 1u << 31;
constexpr uint32_t flag_exceptional = 1u << 15;  // end, subtable link or no code
constexpr uint32_t flag_subtable = 1u << 14;
constexpr uint32_t flag_end = 1u << 13;
constexpr uint32_t kind_flags[5] = {flag_literal, 0, flag_exceptional | flag_end, flag_exceptional | flag_subtable,
                                    flag_exceptional};

constexpr unsigned litlen_bits = 11;
constexpr unsigned distance_bits = 8;
constexpr unsigned code_length_bits = 7;

// An entry before its code length is known: the extra bits in bits 0-7.
constexpr uint32_t make_entry(uint32_t kind, uint32_t extra, uint32_t value, unsigned next_bits) {
  return value << 22 | kind_flags[kind] | next_bits << 8 | extra;
}
constexpr uint32_t with_code_length(uint32_t e, unsigned len) { return (e + len) | len << 16; }
constexpr uint32_t make_link(unsigned width, unsigned start, unsigned root_bits) {
  return width << 28 | start << 16 | kind_flags[kind_subtable] | root_bits;
}
inline unsigned entry_bits(uint32_t e) { return e & 0xFF; }
inline unsigned entry_code_bits(uint32_t e) { return (e >> 16) & 63; }
inline unsigned entry_value(uint32_t e) { return (e >> 22) & 0x1FF; }
inline unsigned link_start(uint32_t e) { return (e >> 16) & 0xFFF; }
inline unsigned link_bits(uint32_t e) { return (e >> 28) & 7; }
inline bool is_literal(uint32_t e) { return int32_t(e) < 0; }
inline bool is_exceptional(uint32_t e) { return e & flag_exceptional; }
inline bool is_subtable(uint32_t e) { return e & flag_subtable; }
inline unsigned entry_kind(uint32_t e) {
  if (is_exceptional(e)) return is_subtable(e) ? kind_subtable : e & flag_end ? kind_end : kind_invalid;
  return is_literal(e) ? kind_literal : kind_value;
}

constexpr unsigned max_code_bits = 15;
// Room for the subtables: a subtable of 2^k entries needs at least k + 1 codes
// below its prefix, so 286 literal/length codes (k <= 4) fill at most 915
// subtable entries and 30 distance codes (k <= 7) at most 416.
constexpr unsigned litlen_table_size = (1u << litlen_bits) + 1024;
constexpr unsigned distance_table_size = (1u << distance_bits) + 512;

constexpr unsigned max_litlen_codes = 286;
constexpr unsigned max_distance_codes = 30;
constexpr unsigned code_length_codes = 19;
constexpr unsigned fixed_litlen_codes = 288;
constexpr unsigned fixed_distance_codes = 32;

constexpr uint16_t length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The distance of each distance symbol; symbol 30, which no code has, stands
// for what a literal finds in place of a distance.
constexpr unsigned no_distance_symbol = 30;
constexpr uint16_t distance_of_symbol[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                             49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                             2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 0,     0};
constexpr uint8_t distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t code_length_order[code_length_codes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

// What each symbol decodes to, before its code length is filled in. A
// literal gives the width of the look-up after it: the distance table's
// where literals are decoded as matches, the literal/length table's where
// runs of them are decoded apart.
struct symbol_entries {
  uint32_t litlen[fixed_litlen_codes];
  uint32_t distance[fixed_distance_codes];
  uint32_t code_length[code_length_codes];
};

constexpr symbol_entries make_symbol_entries(unsigned literal_next_bits) {
  symbol_entries t{};
  for (unsigned s = 0; s < 256; s++) t.litlen[s] = make_entry(kind_literal, 0, s, literal_next_bits);
  t.litlen[256] = make_entry(kind_end, 0, 0, 0);
  for (unsigned s = 0; s < 29; s++)
    t.litlen[257 + s] = make_entry(kind_value, length_extra[s], length_base[s], distance_bits);
  t.litlen[286] = t.litlen[287] = make_entry(kind_invalid, 0, 0, 0);
  for (unsigned s = 0; s < 30; s++) t.distance[s] = make_entry(kind_value, distance_extra[s], s, litlen_bits);
  t.distance[30] = t.distance[31] = make_entry(kind_invalid, 0, 0, 0);
  for (unsigned s = 0; s < code_length_codes; s++) t.code_length[s] = make_entry(kind_value, 0, s, 0);
  return t;
}

constexpr symbol_entries symbols = make_symbol_entries(distance_bits);
constexpr symbol_entries run_symbols = make_symbol_entries(litlen_bits);

constexpr std::array<uint8_t, 256> reversed_bytes = [] {
  std::array<uint8_t, 256> r{};
  for (unsigned b = 0; b < 256; b++)
    for (unsigned i = 0; i < 8; i++) r[b] |= uint8_t(((b >> i) & 1) << (7 - i));
  return r;
}();

// A code of up to 15 bits, last bit first as the stream holds it.
unsigned reverse_bits(unsigned code, unsigned len) {
  return (unsigned(reversed_bytes[code & 0xFF]) << 8 | reversed_bytes[code >> 8]) >> (16 - len);
}

// Index width of the subtable that starts with a code of length len, from the
// codes not yet placed (remaining[]): the smallest that the codes fill.
unsigned subtable_bits(const unsigned* remaining, unsigned len, unsigned root_bits) {
  unsigned bits = len - root_bits;
  int left = 1 << bits;
  while (bits + root_bits < max_code_bits) {
    left -= int(remaining[bits + root_bits]);
    if (left <= 0) break;
    bits++;
    left <<= 1;
  }
  return bits;
}

// Fills a decoding table from the code lengths lens[0, n). False when the code
// is over-subscribed, or incomplete with other than one code; an empty code
// passes when allow_empty (every lookup then finds an invalid entry).
bool build_table(const uint8_t* lens, unsigned n, const uint32_t* sym, unsigned root_bits, bool allow_empty,
                 uint32_t* table) {
  unsigned count[max_code_bits + 1] = {};
  for (unsigned s = 0; s < n; s++) count[lens[s]]++;
  count[0] = 0;
  int left = 1;
  unsigned used = 0;
  for (unsigned len = 1; len <= max_code_bits; len++) {
    left = 2 * left - int(count[len]);
    if (left < 0) return false;
    used += count[len];
  }
  const unsigned root_size = 1u << root_bits;
  // An unused code is known by its first bit (no bit at all for an empty code).
  const uint32_t unused = with_code_length(make_entry(kind_invalid, 0, 0, 0), used);
  const bool incomplete = left > 0;
  if (incomplete && (used > 1 || (used == 0 && !allow_empty))) return false;
  // The root table grows by doubling, one code length at a time: a code of
  // length len is written once below 2^len and repeated by the doublings after.
  // Slots that no code takes keep the unused entry.
  table[0] = table[1] = unused;

  unsigned offset[max_code_bits + 2] = {};
  for (unsigned len = 1; len <= max_code_bits; len++) offset[len + 1] = offset[len] + count[len];
  uint16_t sorted[fixed_litlen_codes];
  for (unsigned s = 0; s < n; s++)
    if (lens[s]) sorted[offset[lens[s]]++] = uint16_t(s);

  unsigned remaining[max_code_bits + 1];
  std::copy(count, count + max_code_bits + 1, remaining);
  unsigned next_subtable = root_size, subtable = 0, sub_bits = 0, prefix = ~0u;
  unsigned code = 0, i = 0;
  for (unsigned len = 1; len <= max_code_bits; len++, code <<= 1) {
    if (len > 1 && len <= root_bits) std::memcpy(table + (1u << (len - 1)), table, sizeof *table << (len - 1));
    for (unsigned k = 0; k < count[len]; k++, code++, remaining[len]--) {
      const unsigned s = sorted[i++];
      const unsigned rev = reverse_bits(code, len);
      if (len <= root_bits) {
        table[rev] = with_code_length(sym[s], len);
        continue;
      }
      if ((rev & (root_size - 1)) != prefix) {
        prefix = rev & (root_size - 1);
        sub_bits = subtable_bits(remaining, len, root_bits);
        subtable = next_subtable;
        next_subtable += 1u << sub_bits;
        table[prefix] = make_link(sub_bits, subtable, root_bits);
        // The single code of an incomplete code leaves most of its subtable free.
        if (incomplete) std::fill(table + subtable, table + subtable + (1u << sub_bits), unused);
      }
      for (unsigned j = rev >> root_bits; j < (1u << sub_bits); j += 1u << (len - root_bits))
        table[subtable + j] = with_code_length(sym[s], len - root_bits);
    }
  }
  return true;
}

struct fixed_tables {
  uint32_t litlen[1u << litlen_bits];
  uint32_t distance[1u << distance_bits];
};

fixed_tables make_fixed_tables() {
  fixed_tables t;
  uint8_t lens[fixed_litlen_codes];
  std::fill(lens, lens + 144, 8);
  std::fill(lens + 144, lens + 256, 9);
  std::fill(lens + 256, lens + 280, 7);
  std::fill(lens + 280, lens + 288, 8);
  build_table(lens, fixed_litlen_codes, symbols.litlen, litlen_bits, false, t.litlen);
  std::fill(lens, lens + fixed_distance_codes, 5);
  build_table(lens, fixed_distance_codes, symbols.distance, distance_bits, false, t.distance);
  return t;
}

const fixed_tables& fixed() {
  static const fixed_tables t = make_fixed_tables();
  return t;
}

// Bits are taken from the low end of a 64-bit buffer. Past the end of the input
// the buffer is padded with zero bytes (counted in phantom); consuming any of
// them means the input ended too soon.
struct bit_reader {
  const uint8_t* in;
  const uint8_t* end;
  uint64_t bits;
  unsigned count;
  unsigned phantom;
};

inline void refill_slow(bit_reader& br) {
  while (br.count < 56) {
    uint64_t b = 0;
    if (br.in < br.end)
      b = *br.in++;
    else
      br.phantom++;
    br.bits |= b << br.count;
    br.count += 8;
  }
}

inline bool past_end(const bit_reader& br) { return br.count < 8 * br.phantom; }

inline uint32_t take(bit_reader& br, unsigned n) {
  const uint32_t v = uint32_t(br.bits & ((uint64_t(1) << n) - 1));
  br.bits >>= n;
  br.count -= n;
  return v;
}

// The low n bits of v, n below 64: one step on BMI2.
inline uint64_t low(uint64_t v, unsigned n) { return v & ((uint64_t(1) << n) - 1); }

// The entry in a subtable that link points to; its root bits already taken.
inline uint32_t sub_entry(uint64_t bits, const uint32_t* table, uint32_t link) {
  return table[link_start(link) + low(bits, link_bits(link))];
}

// The entry of the next code: a subtable's root bits are consumed, the code's
// own bits not yet.
inline uint32_t lookup(bit_reader& br, const uint32_t* table, unsigned root_bits) {
  uint32_t e = table[br.bits & ((1u << root_bits) - 1)];
  if (entry_kind(e) == kind_subtable) {
    take(br, root_bits);
    e = sub_entry(br.bits, table, e);
  }
  return e;
}

inline uint32_t decode(bit_reader& br, const uint32_t* table, unsigned root_bits) {
  const uint32_t e = lookup(br, table, root_bits);
  take(br, entry_bits(e));
  return e;
}

// The extra bits behind an entry's code, code and extra bits consumed in one
// step.
inline unsigned take_extra(bit_reader& br, uint32_t e) {
  const uint32_t bits = uint32_t(br.bits);
  br.bits >>= entry_bits(e);
  br.count -= entry_bits(e);
  return unsigned(low(bits, entry_bits(e)) >> entry_code_bits(e));
}

// The output; with start == nullptr bytes are only counted.
struct sink {
  uint8_t* start;
  uint8_t* pos;
  uint8_t* end;
  size_t counted;
};

// The fast loop runs while the longest match and what its copy writes past
// it fit,
constexpr ptrdiff_t fast_out_room = 258 + 40;
// and while 16 input bytes are left, for the refills of one round and the one
// before.
constexpr ptrdiff_t fast_in_room = 16;

bool put_literal(sink& s, uint8_t b) {
  if (!s.start) {
    s.counted++;
    return true;
  }
  if (s.pos == s.end) return false;
  *s.pos++ = b;
  return true;
}

// A word from src to dst through a register, so that a word reads what the
// one before it wrote.
inline void copy_word(uint8_t* dst, const uint8_t* src) {
  uint64_t w;
  std::memcpy(&w, src, 8);
  std::memcpy(dst, &w, 8);
}

// n words, dst and src advancing by step after each.
template <int n>
inline void copy_words(uint8_t*& dst, const uint8_t*& src, size_t step) {
  for (int i = 0; i < n; i++, dst += step, src += step) copy_word(dst, src);
}

// Copies what fits; bytes from before the start of the output are zero.
// False when the whole match did not fit.
bool copy_match_checked(sink& s, unsigned dist, unsigned len) {
  if (!s.start) {
    s.counted += len;
    return true;
  }
  const size_t room = size_t(s.end - s.pos);
  const size_t n = std::min<size_t>(len, room);
  const size_t written = size_t(s.pos - s.start);
  const size_t zeros = dist > written ? std::min<size_t>(n, dist - written) : 0;
  std::memset(s.pos, 0, zeros);
  uint8_t* to = s.pos + zeros;
  uint8_t* const stop = s.pos + n;
  if (to < stop) {
    // Past the zeros the source lies inside the output.
    const uint8_t* from = to - dist;
    if (dist == 1) {
      std::memset(to, *from, size_t(stop - to));
      to = stop;
    }
    // From 8 bytes back a word reads only bytes already written.
    if (dist >= 8)
      for (; stop - to >= 8; to += 8, from += 8) copy_word(to, from);
    while (to < stop) *to++ = *from++;
  }
  s.pos = stop;
  return n == len;
}

// A match less than 16 bytes back, which the fast loop's 16-byte pieces would
// read before they are written. Needs dist <= bytes written; may write up to
// 39 bytes past the match, which later output overwrites. A word may only read
// what earlier words wrote, so a distance below 8 advances by whole periods of
// its pattern.
inline void copy_near_match(uint8_t* dst, unsigned dist, unsigned len) {
  uint8_t* const stop = dst + len;
  const uint8_t* src = dst - dist;
  if (dist >= 8) {
    copy_words<5>(dst, src, 8);
    while (dst < stop) copy_words<5>(dst, src, 8);
  } else if (dist == 1) {
    const uint64_t run = *src * uint64_t(0x0101010101010101);
    do {
      for (int i = 0; i < 4; i++, dst += 8) std::memcpy(dst, &run, 8);
    } while (dst < stop);
  } else {
    // Each word gets its first dist bytes right.
    copy_words<2>(dst, src, dist);
    while (dst < stop) copy_words<2>(dst, src, dist);
  }
}

inline void copy16(uint8_t* dst, const uint8_t* src) {
  uint8_t v[16];
  std::memcpy(v, src, 16);
  std::memcpy(dst, v, 16);
}

// A match from 16 or more bytes back, or a literal from the identity bytes:
// the first 32 bytes go without a test, since most matches are that short;
// may write up to 31 bytes past the end.
inline void copy_far(uint8_t* dst, const uint8_t* src, unsigned len) {
  copy16(dst, src);
  copy16(dst + 16, src + 16);
  if (len > 32) {
    uint8_t* to = dst + 32;
    src += 32;
    uint8_t* const stop = dst + len;
    do {
      copy16(to, src);
      to += 16;
      src += 16;
    } while (to < stop);
  }
}

// Needs 8 readable bytes at in. Leaves 56 to 63 bits; the bits above the count
// already hold the next bytes, so all 64 are valid and later refills OR in the
// same values. Inside the fast loop only the count's low byte counts: whole
// entries are subtracted from it, their low byte being the bits they take.
inline void refill_fast(const uint8_t*& in, uint64_t& bits, uint32_t& count) {
  uint64_t w;
  std::memcpy(&w, in, 8);
  bits |= w << (count & 63);
  in += 7 - ((count >> 3) & 7);
  count |= 56;
}

// Drops the bits of entry e.
inline void drop(uint64_t& bits, uint32_t& count, uint32_t e) {
  bits >>= e & 63;
  count -= e;
}

// The index of the look-up after entry e: the bits past e's, as many as its
// next width. On BMI1 one instruction, which the compiler does not make of
// the shifts.
template <bool bmi>
inline size_t next_index(uint64_t bits, uint32_t e) {
  if constexpr (bmi) {
    uint64_t r;
    asm("bextr %2, %1, %0" : "=r"(r) : "r"(bits), "r"(uint64_t(e)));
    return r;
  } else {
    return (bits >> (e & 63)) & ((1u << ((e >> 8) & 31)) - 1);
  }
}

// The extra bits after entry e's code, from saved, the bits before e's were
// dropped. The code length is found by a rotation, which on BMI2 needs no copy
// of the entry.
template <bool bmi>
inline unsigned extra_bits(uint64_t saved, uint32_t e) {
  uint64_t v;
  if constexpr (bmi)
    asm("bzhi %2, %1, %0" : "=r"(v) : "r"(saved), "r"(uint64_t(e)));
  else
    v = low(saved, e & 0xFF);
  return unsigned(v >> (std::rotr(e, 16) & 63));
}

// What a literal finds in place of a distance: no bits, distance 0, and the
// width of the literal/length look-up after it; as many entries as the width
// its entry gives (a small table where literals go as matches throughout).
template <unsigned bits>
constexpr std::array<uint32_t, 1u << bits> literal_distances = [] {
  std::array<uint32_t, 1u << bits> t{};
  for (uint32_t& e : t) e = make_entry(kind_value, 0, no_distance_symbol, litlen_bits);
  return t;
}();

// Bytes 0 to 255, then 32 more: a literal is copied from here as a match.
constexpr std::array<uint8_t, 256 + 32> identity_bytes = [] {
  std::array<uint8_t, 256 + 32> t{};
  for (unsigned i = 0; i < t.size(); i++) t[i] = uint8_t(i);
  return t;
}();

// Where a literal is copied from: e's value is the literal byte with the
// literal flag above it.
inline const uint8_t* literal_source(uint32_t e) {
  return reinterpret_cast<const uint8_t*>(uintptr_t(identity_bytes.data()) + (e >> 22) - (flag_literal >> 22));
}

// The entry a link leads to; the link's root bits are dropped.
inline uint32_t follow_link(uint64_t& bits, uint32_t& count, const uint32_t* table, uint32_t link,
                            unsigned root_bits) {
  bits >>= root_bits;
  count -= root_bits;
  return sub_entry(bits, table, link);
}

// What the fast loop keeps in registers: the input, the bit buffer, the
// output position, and the entry of the next symbol, looked up but its bits
// not yet dropped.
struct fast_state {
  const uint8_t* in;
  uint64_t bits;
  uint32_t count;
  uint8_t* pos;
  uint32_t e;
};

constexpr int fast_loop_left = 1;

// One symbol, a literal decoded as a match of length 1: its distance look-up
// finds the literal table, whose entries take no bits, and its byte is copied
// from the identity bytes. So no branch depends on the kind of symbol, which
// no processor predicts where literals and matches mix: the three selects on
// it compile to conditional moves. Decodes the symbol and refills; gives
// fast_loop_left, or the result at the end of the block or a bad code.
template <bool bmi, bool windows>
[[gnu::always_inline]] inline int fast_symbol(fast_state& f, uint8_t* start, uint8_t* end, const uint32_t* lit,
                                              const uint32_t* dist) {
  uint32_t e = f.e;
  if (is_exceptional(e)) {
    if (is_subtable(e)) e = follow_link(f.bits, f.count, lit, e, litlen_bits);
    if (is_exceptional(e)) {
      drop(f.bits, f.count, e);
      return entry_kind(e) == kind_end ? inflate_ok : inflate_bad_symbol;
    }
  }
  const uint64_t saved = f.bits;
  const bool literal = is_literal(e);
  const uint32_t* dt = literal ? literal_distances<windows ? litlen_bits : distance_bits>.data() : dist;
  uint32_t de = dt[next_index<bmi>(f.bits, e)];
  drop(f.bits, f.count, e);
  if (is_exceptional(de)) {
    if (is_subtable(de)) de = follow_link(f.bits, f.count, dist, de, distance_bits);
    if (is_exceptional(de)) return inflate_bad_distance_code;
  }
  const uint64_t saved_distance = f.bits;
  f.e = lit[next_index<bmi>(f.bits, de)];
  drop(f.bits, f.count, de);
  refill_fast(f.in, f.bits, f.count);
  const unsigned d = distance_of_symbol[de >> 22] + extra_bits<bmi>(saved_distance, de);
  unsigned len = (e >> 22) + extra_bits<bmi>(saved, e);
  asm("" : "+r"(len));  // a literal's too, or the compiler branches to skip it
  len = literal ? 1 : len;
  uint8_t* const pos = f.pos;
  const uint8_t* from = pos - d;
  if (from < start) {
    sink rest{start, pos, end, 0};
    copy_match_checked(rest, d, len);
    f.pos = rest.pos;
    return fast_loop_left;
  }
  f.pos = pos + len;
  if (d - 1 < 15)
    copy_near_match(pos, d, len);
  else
    copy_far(pos, literal ? literal_source(e) : from, len);
  return fast_loop_left;
}

// Writes literal f.e and looks up the entry after it.
template <bool bmi>
inline void put_fast_literal(fast_state& f, const uint32_t* lit) {
  const uint32_t e = f.e;
  f.e = lit[next_index<bmi>(f.bits, e)];
  drop(f.bits, f.count, e);
  *f.pos++ = uint8_t(e >> 22);
}

// A run of literals from the root table, up to four a refill: after a refill
// all 64 bits of the buffer hold input, and four literals leave the 11 bits
// that the look-up after them needs. Each is one look-up and one byte.
template <bool bmi>
[[gnu::always_inline]] inline void fast_literals(fast_state& f, const uint32_t* lit) {
  put_fast_literal<bmi>(f, lit);
  if (is_literal(f.e)) {
    put_fast_literal<bmi>(f, lit);
    if (is_literal(f.e)) {
      put_fast_literal<bmi>(f, lit);
      if (is_literal(f.e)) put_fast_literal<bmi>(f, lit);
    }
  }
  refill_fast(f.in, f.bits, f.count);
}

// Where literals and matches mix, symbols go one at a time without a branch
// on their kind; where literals come in long runs, the runs are decoded apart
// and a match takes a branch. The loop goes in windows of fast_window rounds,
// which the input and room left hold whole (a round refills once and writes
// at most one match), so the rounds need no test of their own, and chooses
// after each: the runs after a window of literals only, one symbol at a time
// again after a window of runs_left_after other symbols or more.
constexpr int fast_window = 8;
constexpr unsigned runs_left_after = 5;

inline bool window_fits(const uint8_t* in, const uint8_t* in_last, const uint8_t* pos, const uint8_t* out_last) {
  return in_last - in >= 7 * (fast_window - 1) && out_last - pos >= 258 * (fast_window - 1);
}

// How a block's fast loop goes: one symbol at a time without a branch on its
// kind throughout, in windows that choose between that and runs of literals,
// or runs of literals throughout.
enum fast_loop_kind { loop_single, loop_windows, loop_runs, fast_loop_kinds };

// Each round needs fast_out_room bytes of room and fast_in_room of input. It
// returns fast_loop_left when it leaves for want of input or room. Without
// windows, one symbol or run a round throughout, the input and the room are
// tested before each round.
template <bool bmi, fast_loop_kind kind>
[[gnu::always_inline]] inline int fast_loop(bit_reader& reader, sink& out, const uint8_t* in_last,
                                            const uint8_t* out_last, const uint32_t* lit, const uint32_t* dist) {
  // Locals, so that the output stores cannot alias the reader's state.
  fast_state f{reader.in, reader.bits, reader.count, out.pos, 0};
  uint8_t* const start = out.start;
  uint8_t* const end = out.end;
  int r = fast_loop_left;
  if (f.in > in_last || f.pos > out_last) return r;
  refill_fast(f.in, f.bits, f.count);
  f.e = lit[f.bits & ((1u << litlen_bits) - 1)];
  constexpr bool windows = kind == loop_windows;
  bool runs = false;
  if constexpr (kind == loop_single) {
    do r = fast_symbol<bmi, false>(f, start, end, lit, dist);
    while (r == fast_loop_left && f.in <= in_last && f.pos <= out_last);
  }
  if constexpr (kind == loop_runs) {
    do {
      if (is_literal(f.e))
        fast_literals<bmi>(f, lit);
      else
        r = fast_symbol<bmi, true>(f, start, end, lit, dist);
    } while (r == fast_loop_left && f.in <= in_last && f.pos <= out_last);
  }
  while (windows && r == fast_loop_left && f.in <= in_last && f.pos <= out_last) {
    const bool whole = window_fits(f.in, in_last, f.pos, out_last);
    int rounds = whole ? fast_window : 1;
    if (runs) {
      unsigned symbols = 0;
      do {
        if (is_literal(f.e)) {
          fast_literals<bmi>(f, lit);
        } else {
          r = fast_symbol<bmi, windows>(f, start, end, lit, dist);
          symbols++;
        }
      } while (r == fast_loop_left && --rounds);
      runs = symbols < runs_left_after;
    } else {
      // Literals only when each round wrote one byte.
      const uint8_t* const pos_mark = f.pos;
      do r = fast_symbol<bmi, windows>(f, start, end, lit, dist);
      while (r == fast_loop_left && --rounds);
      runs = whole && f.pos - pos_mark == fast_window;
    }
  }
  reader.in = f.in;
  reader.bits = f.bits;
  reader.count = f.count & 0xFF;
  out.pos = f.pos;
  return r;
}

// The same loop built for processors with BMI1 and BMI2, whose bit-field
// instructions and shifts by a register count take one step each: most of the
// loop's work is such steps.
template <fast_loop_kind kind>
[[gnu::target("bmi,bmi2")]] int fast_loop_bmi(bit_reader& reader, sink& out, const uint8_t* in_last,
                                              const uint8_t* out_last, const uint32_t* lit, const uint32_t* dist) {
  return fast_loop<true, kind>(reader, out, in_last, out_last, lit, dist);
}

template <fast_loop_kind kind>
int fast_loop_plain(bit_reader& reader, sink& out, const uint8_t* in_last, const uint8_t* out_last,
                    const uint32_t* lit, const uint32_t* dist) {
  return fast_loop<false, kind>(reader, out, in_last, out_last, lit, dist);
}

using fast_loop_fn = int (*)(bit_reader&, sink&, const uint8_t*, const uint8_t*, const uint32_t*, const uint32_t*);
#ifdef KO_INFLATE_PLAIN  // the tests' build of the loop older processors take
constexpr bool plain_only = true;
#else
constexpr bool plain_only = false;
#endif
const bool bmi_here = !plain_only && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
const fast_loop_fn fast_loops_here[fast_loop_kinds] = {
    bmi_here ? fast_loop_bmi<loop_single> : fast_loop_plain<loop_single>,
    bmi_here ? fast_loop_bmi<loop_windows> : fast_loop_plain<loop_windows>,
    bmi_here ? fast_loop_bmi<loop_runs> : fast_loop_plain<loop_runs>};

int decode_huffman(bit_reader& br, sink& s, const uint32_t* lit, const uint32_t* dist, fast_loop_kind loop) {
  const bool fast = s.start && br.end - br.in >= fast_in_room && s.end - s.pos >= fast_out_room;
  const uint8_t* const in_last = fast ? br.end - fast_in_room : nullptr;
  const uint8_t* const out_last = fast ? s.end - fast_out_room : nullptr;
  for (;;) {
    if (fast) {
      const int r = fast_loops_here[loop](br, s, in_last, out_last, lit, dist);
      if (r != fast_loop_left) return r;
    }

    refill_slow(br);
    uint32_t e = lookup(br, lit, litlen_bits);
    const unsigned len =
        entry_kind(e) == kind_value ? entry_value(e) + take_extra(br, e) : (take(br, entry_bits(e)), 0);
    if (past_end(br)) return inflate_in_short;
    if (entry_kind(e) == kind_literal) {
      if (!put_literal(s, uint8_t(entry_value(e)))) return inflate_out_full;
      continue;
    }
    if (entry_kind(e) != kind_value) return entry_kind(e) == kind_end ? inflate_ok : inflate_bad_symbol;
    e = lookup(br, dist, distance_bits);
    const unsigned d = entry_kind(e) == kind_value ? distance_of_symbol[entry_value(e)] + take_extra(br, e)
                                                   : (take(br, entry_bits(e)), 0);
    if (past_end(br)) return inflate_in_short;
    if (entry_kind(e) != kind_value) return inflate_bad_distance_code;
    if (!copy_match_checked(s, d, len)) return inflate_out_full;
  }
}

int decode_stored(bit_reader& br, sink& s) {
  // Hand the whole bytes still buffered back to the input and read directly.
  take(br, br.count & 7);
  br.in -= br.count / 8 - br.phantom;
  br.bits = 0;
  br.count = 0;
  br.phantom = 0;
  if (br.end - br.in < 4) return inflate_in_short;
  const unsigned len = br.in[0] | br.in[1] << 8;
  const unsigned nlen = br.in[2] | br.in[3] << 8;
  br.in += 4;
  if (len != (~nlen & 0xFFFF)) return inflate_bad_stored_length;
  const size_t avail = std::min<size_t>(len, size_t(br.end - br.in));
  if (!s.start) {
    s.counted += avail;
  } else {
    if (avail > size_t(s.end - s.pos)) return inflate_out_full;
    if (avail) std::memcpy(s.pos, br.in, avail);
    s.pos += avail;
  }
  br.in += avail;
  return avail == len ? inflate_ok : inflate_in_short;
}

int read_code_lengths(bit_reader& br, const uint32_t* table, uint8_t* lens, unsigned total) {
  for (unsigned n = 0; n < total;) {
    refill_slow(br);
    const uint32_t e = decode(br, table, code_length_bits);
    if (past_end(br)) return inflate_in_short;
    if (entry_kind(e) != kind_value) return inflate_bad_code_length_code;
    const unsigned sym = entry_value(e);
    if (sym < 16) {
      lens[n++] = uint8_t(sym);
      continue;
    }
    const unsigned rep = sym == 16 ? 3 + take(br, 2) : sym == 17 ? 3 + take(br, 3) : 11 + take(br, 7);
    if (past_end(br)) return inflate_in_short;
    if (sym == 16 && n == 0) return inflate_repeat_without_length;
    if (n + rep > total) return inflate_repeat_overrun;
    std::fill(lens + n, lens + n + rep, sym == 16 ? lens[n - 1] : 0);
    n += rep;
  }
  return inflate_ok;
}

// The fast loop for a block by its literal code. In text (letters, digits,
// Base64: some 60 to 128 bytes in use) literals and matches follow in a way
// that branches predict, whatever the literals' share, so its blocks take
// runs throughout. Elsewhere (machine code, pictures) they mix unpredictably,
// and runs pay only where the code expects literals for at least half of the
// symbols (a code of length n stands for 2^-n of them).
constexpr unsigned text_literals_least = 60, text_literals_most = 128;

fast_loop_kind loop_for(const uint8_t* lens) {
  unsigned share = 0, used = 0;
  for (unsigned s = 0; s < 256; s++)
    if (lens[s]) share += 1u << (max_code_bits - lens[s]), used++;
  if (used >= text_literals_least && used <= text_literals_most) return loop_runs;
  return share >= 1u << (max_code_bits - 1) ? loop_windows : loop_single;
}

int read_dynamic_tables(bit_reader& br, uint32_t* lit, uint32_t* dist, fast_loop_kind& loop) {
  refill_slow(br);
  const unsigned nlit = take(br, 5) + 257;
  const unsigned ndist = take(br, 5) + 1;
  const unsigned nclen = take(br, 4) + 4;
  if (past_end(br)) return inflate_in_short;
  if (nlit > max_litlen_codes || ndist > max_distance_codes) return inflate_too_many_codes;

  uint8_t clens[code_length_codes] = {};
  for (unsigned i = 0; i < nclen; i++) {
    refill_slow(br);
    clens[code_length_order[i]] = uint8_t(take(br, 3));
  }
  if (past_end(br)) return inflate_in_short;
  uint32_t clen_table[1u << code_length_bits];
  if (!build_table(clens, code_length_codes, symbols.code_length, code_length_bits, false, clen_table))
    return inflate_bad_code_length_code;

  uint8_t lens[max_litlen_codes + max_distance_codes];
  const int r = read_code_lengths(br, clen_table, lens, nlit + ndist);
  if (r != inflate_ok) return r;
  if (lens[256] == 0) return inflate_no_end_code;
  loop = loop_for(lens);
  const uint32_t* const litlen_symbols = loop == loop_single ? symbols.litlen : run_symbols.litlen;
  if (!build_table(lens, nlit, litlen_symbols, litlen_bits, false, lit)) return inflate_bad_literal_code;
  if (!build_table(lens + nlit, ndist, symbols.distance, distance_bits, true, dist))
    return inflate_bad_distance_code;
  return inflate_ok;
}

int decode_block(bit_reader& br, sink& s, unsigned type) {
  if (type == 0) return decode_stored(br, s);
  if (type == 1) return decode_huffman(br, s, fixed().litlen, fixed().distance, loop_single);
  if (type == 3) return inflate_bad_block_type;
  uint32_t lit[litlen_table_size];
  uint32_t dist[distance_table_size];
  fast_loop_kind loop = loop_single;
  const int r = read_dynamic_tables(br, lit, dist, loop);
  return r != inflate_ok ? r : decode_huffman(br, s, lit, dist, loop);
}

}  // namespace

int inflate_raw(const uint8_t* in, size_t in_size, uint8_t* out, size_t out_size, size_t* produced,
                size_t* consumed) {
  if (produced) *produced = 0;
  if (consumed) *consumed = 0;
  if (!in || !produced || !consumed) return inflate_bad_arguments;

  bit_reader br{in, in + in_size, 0, 0, 0};
  sink s{out, out, out ? out + out_size : nullptr, 0};
  for (bool final = false; !final;) {
    refill_slow(br);
    final = take(br, 1) != 0;
    const unsigned type = take(br, 2);
    if (past_end(br)) return inflate_in_short;
    const int r = decode_block(br, s, type);
    if (r != inflate_ok) return r;
  }
  *produced = s.start ? size_t(s.pos - s.start) : s.counted;
  *consumed = size_t(br.in - in) - (br.count - 8 * br.phantom) / 8;
  return inflate_ok;
}
