// The two directions of a saved record's field list. Each record the save
// holds has one function template, `fields(a, rec)`, that names its fields in
// stream order; called with a field_writer it puts them, with a field_reader
// it reads them into the record, so a field cannot be written and not read.
// Kinds of field: ints (any integer stored as 4 bytes), flags (one byte, read
// as 1 or 0), bytes (one byte as stored), reals (single precision), texts,
// names (texts read lower-cased), values, resource blocks and signed bytes
// (stored sign-extended as 4 bytes); std::array members are their elements
// in order. Counted runs and lists are read with
// get_count's checks; their items are fresh records on reading.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/persist/save_stream.h"
#include "foundation/text/kv_types.h"
#include "foundation/vfs/vfs_paths.h"

struct field_writer {
  save_writer& w;

  int32_t version() const { return w.version; }
  template <class T>
  void int_field(const T& v) {
    put_int(w, static_cast<int32_t>(v));
  }
  template <class T, size_t n>
  void int_field(const std::array<T, n>& v) {
    for (const T& e : v) int_field(e);
  }
  void flag_field(uint8_t v) { put_byte(w, v); }
  template <size_t n>
  void flag_field(const std::array<uint8_t, n>& v) {
    for (uint8_t e : v) put_byte(w, e);
  }
  template <class... T>
  void ints(const T&... v) {
    (int_field(v), ...);
  }
  template <class... T>
  void flags(const T&... v) {
    (flag_field(v), ...);
  }
  void byte(uint8_t v) { put_byte(w, v); }
  void real(float v) { put_double(w, v); }
  void text(const stringkv& s) { put_text(w, kv_view(s)); }
  void name(const stringkv& s) { text(s); }
  void values(const parstyp& v) { put_values(w, v); }
  void block(const resblocktyp& v) { put_block(w, v); }
  template <size_t n>
  void signed_bytes(const std::array<uint8_t, n>& v) {
    for (uint8_t e : v) put_int(w, static_cast<int8_t>(e));
  }
  size_t pos() const { return w.data.size(); }

  // The first n items of items, n clamped to 0..cap.
  template <class T, size_t cap, class F>
  void counted(const int32_t& n, size_t, const std::array<T, cap>& items, F each) {
    const int32_t k = std::clamp(n, 0, static_cast<int32_t>(cap));
    put_int(w, k);
    for (int32_t i = 0; i < k; ++i) each(items[i]);
  }
  // The list's length, then its items.
  template <class T, class F>
  void list(const std::vector<T>& items, size_t, F each) {
    put_int(w, static_cast<int32_t>(items.size()));
    for (const T& e : items) each(e);
  }
  // Exactly n items, fresh ones past the end of items.
  template <class T, class F>
  void sized(const std::vector<T>& items, int32_t n, F each) {
    const T fresh{};
    for (int32_t i = 0; i < n; ++i) each(static_cast<size_t>(i) < items.size() ? items[i] : fresh);
  }
};

struct field_reader {
  save_reader& r;

  int32_t version() const { return r.version; }
  template <class T>
  void int_field(T& v) {
    v = static_cast<T>(get_int(r));
  }
  template <class T, size_t n>
  void int_field(std::array<T, n>& v) {
    for (T& e : v) int_field(e);
  }
  void flag_field(uint8_t& v) { v = get_flag(r); }
  template <size_t n>
  void flag_field(std::array<uint8_t, n>& v) {
    for (uint8_t& e : v) e = get_flag(r);
  }
  template <class... T>
  void ints(T&... v) {
    (int_field(v), ...);
  }
  template <class... T>
  void flags(T&... v) {
    (flag_field(v), ...);
  }
  void byte(uint8_t& v) { v = get_byte(r); }
  void real(float& v) { v = get_double(r); }
  void text(stringkv& s) { kv_assign(s, get_text(r)); }
  void name(stringkv& s) { kv_assign(s, vfs_lower(get_text(r))); }
  void values(parstyp& v) { get_values(r, v); }
  void block(resblocktyp& v) { get_block(r, v); }
  template <size_t n>
  void signed_bytes(std::array<uint8_t, n>& v) {
    for (uint8_t& e : v) e = static_cast<uint8_t>(get_int(r));
  }
  size_t pos() const { return r.pos; }

  template <class T, size_t cap, class F>
  void counted(int32_t& n, size_t item_bytes, std::array<T, cap>& items, F each) {
    n = get_count(r, static_cast<int32_t>(cap), item_bytes);
    for (int32_t i = 0; i < n; ++i) {
      items[i] = T{};
      each(items[i]);
    }
  }
  template <class T, class F>
  void list(std::vector<T>& items, size_t item_bytes, F each) {
    items.assign(static_cast<size_t>(get_count(r, INT32_MAX, item_bytes)), T{});
    for (T& e : items) each(e);
  }
  template <class T, class F>
  void sized(std::vector<T>& items, int32_t n, F each) {
    items.assign(static_cast<size_t>(std::max(n, 0)), T{});
    for (T& e : items) each(e);
  }
};
