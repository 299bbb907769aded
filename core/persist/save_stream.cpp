/*
 * Appends plain values to a save's byte vector and reads them back in the same order. The writers
 * grow w.data at its end; the readers copy from r.data and advance r.pos. Reading fails for good:
 * the first value that does not fit sets r.bad, and later reads give zeros or empty texts, so a
 * caller can read a whole record and test bad once afterwards.
 */
#include "core/persist/save_stream.h"

#include <bit>
#include <cstring>

#include "core/model/core_log.h"
#include "foundation/text/num_text.h"

// Numbers and records are copied byte for byte, so another byte order or a changed record size
// would silently alter the file format; these checks stop the build instead.
static_assert(std::endian::native == std::endian::little, "records are stored as they lie in memory");
static_assert(sizeof(parstyp) == 24 && sizeof(resblocktyp) == 72, "raw records are packed 16-bit values");

namespace {

constexpr uint8_t marker_bytes[2] = {0xDE, 0xAD};

// An empty field may come with a null buffer, which memcpy must not see.
void put_raw(save_writer& w, const void* p, size_t n) {
  if (n == 0) return;
  const size_t at = w.data.size();
  w.data.resize(at + n);
  std::memcpy(w.data.data() + at, p, n);
}

// True when n bytes are left; marks the reader bad otherwise.
bool take(save_reader& r, size_t n) {
  // Testing bad first keeps a later, smaller read from succeeding at an offset that no longer
  // matches the fields.
  if (r.bad || n > bytes_left(r)) {
    r.bad = true;
    return false;
  }
  return true;
}

void get_raw(save_reader& r, void* p, size_t n) {
  if (n == 0) return;
  if (!take(r, n)) {
    // The target is cleared and pos stays put, so no stale contents pass for data that was read.
    std::memset(p, 0, n);
    return;
  }
  std::memcpy(p, r.data + r.pos, n);
  r.pos += n;
}

std::string excess_text(const char* what, int32_t len, size_t pos) {
  return std::string(what) + int_to_str(len) + " bp=" + std::to_string(pos);
}

}  // namespace

void put_int(save_writer& w, int32_t v) {
  uint8_t b[4];
  std::memcpy(b, &v, 4);
  put_raw(w, b, 4);
}

void put_byte(save_writer& w, uint8_t v) { w.data.push_back(v); }

void put_double(save_writer& w, float v) {
  // Stored as 8 bytes; widening a float is exact, so get_double returns the same value.
  double d = v;
  put_raw(w, &d, 8);
}

void put_text(save_writer& w, std::string_view s) {
  const auto len = static_cast<int32_t>(s.size());
  put_int(w, len);
  // An over-long text leaves its length in the stream but no characters. get_text mirrors this by
  // consuming nothing after such a length, which keeps the following fields aligned.
  if (len > save_text_max) {
    LogError("LoadSav", excess_text("Write length excess error in SaveGame, l=", len, w.data.size()));
    return;
  }
  put_raw(w, s.data(), s.size());
}

void put_marker(save_writer& w) { put_raw(w, marker_bytes, 2); }
void put_values(save_writer& w, const parstyp& v) { put_raw(w, &v, sizeof v); }
void put_block(save_writer& w, const resblocktyp& v) { put_raw(w, &v, sizeof v); }

// Overwrites four bytes in place without growing the vector, so pos + 4 must not exceed its size.
void patch_int(std::vector<uint8_t>& data, size_t pos, uint32_t v) { std::memcpy(data.data() + pos, &v, 4); }

// The reader only points at data, so the buffer must outlive it.
save_reader make_reader(const uint8_t* data, size_t size) {
  save_reader r;
  r.data = data;
  r.size = size;
  return r;
}

size_t bytes_left(const save_reader& r) { return r.pos < r.size ? r.size - r.pos : 0; }

int32_t get_int(save_reader& r) {
  int32_t v = 0;
  get_raw(r, &v, 4);
  return v;
}

uint16_t get_u16(save_reader& r) {
  uint16_t v = 0;
  get_raw(r, &v, 2);
  return v;
}

void get_bytes(save_reader& r, uint8_t* out, size_t n) { get_raw(r, out, n); }

// Only a stored 1 counts as set; 2 or 255 reads as 0.
uint8_t get_flag(save_reader& r) { return get_byte(r) == 1 ? 1 : 0; }

uint8_t get_byte(save_reader& r) {
  uint8_t v = 0;
  get_raw(r, &v, 1);
  return v;
}

float get_double(save_reader& r) {
  double d = 0;
  get_raw(r, &d, 8);
  return static_cast<float>(d);
}

std::string get_text(save_reader& r) {
  const int32_t len = get_int(r);
  if (r.bad) return {};
  if (len > save_text_max) {
    LogError("LoadSav", excess_text("Read length excess error in GetSaves, l=", len, r.pos));
    return {};
  }
  if (len < 0 || !take(r, static_cast<size_t>(len))) {
    r.bad = true;
    return {};
  }
  std::string s(reinterpret_cast<const char*>(r.data + r.pos), static_cast<size_t>(len));
  r.pos += static_cast<size_t>(len);
  return s;
}

// A wrong marker returns false without setting bad, and its two bytes are consumed all the same.
bool get_marker(save_reader& r) {
  uint8_t b[2] = {0, 0};
  get_raw(r, b, 2);
  return !r.bad && b[0] == marker_bytes[0] && b[1] == marker_bytes[1];
}

void get_values(save_reader& r, parstyp& v) { get_raw(r, &v, sizeof v); }
void get_block(save_reader& r, resblocktyp& v) { get_raw(r, &v, sizeof v); }

int32_t get_count(save_reader& r, int32_t limit, size_t item_bytes) {
  const int32_t n = get_int(r);
  if (r.bad) return 0;
  // The sign is tested before the cast to size_t. The product keeps callers from allocating for
  // items that cannot be there: 1000 items of 4 bytes are refused when 100 bytes are left.
  if (n < 0 || n > limit || static_cast<size_t>(n) * item_bytes > bytes_left(r)) {
    r.bad = true;
    return 0;
  }
  return n;
}
