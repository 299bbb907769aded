// The byte stream of saved games: little-endian ints, one-byte flags,
// doubles made from single-precision fields, raw 16-bit records, texts with
// a length in front and the two-byte marker DE AD.
// Rules:
// - The writer's buffer grows as needed; nothing limits what it holds.
// - The reader never reads past its data. A read that would, or a count
//   that cannot fit into the bytes left, sets `bad`; every later read then
//   gives zeros and empty texts, so callers test `bad` once after a step.
// - A text longer than save_text_max is stored as its length alone (both
//   sides log it); the reader leaves such a field empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/shared_records.h"

constexpr int32_t save_text_max = 1024;

struct save_writer {
  std::vector<uint8_t> data;
  int32_t version = 0;  // of the file being written, for the fields that older ones lack
};

void put_int(save_writer& w, int32_t v);
void put_byte(save_writer& w, uint8_t v);
void put_double(save_writer& w, float v);
void put_text(save_writer& w, std::string_view s);
void put_marker(save_writer& w);
void put_values(save_writer& w, const parstyp& v);
void put_block(save_writer& w, const resblocktyp& v);
// Overwrites four bytes at pos with v (the checksum slots).
void patch_int(std::vector<uint8_t>& data, size_t pos, uint32_t v);

struct save_reader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  bool bad = false;
  int32_t version = 0;  // of the file, for the fields that older ones lack
};

save_reader make_reader(const uint8_t* data, size_t size);
size_t bytes_left(const save_reader& r);
int32_t get_int(save_reader& r);
uint16_t get_u16(save_reader& r);
// n raw bytes into out (zeros when they are not there).
void get_bytes(save_reader& r, uint8_t* out, size_t n);
// A stored byte as a Boolean: 1 when it is 1, otherwise 0.
uint8_t get_flag(save_reader& r);
uint8_t get_byte(save_reader& r);
float get_double(save_reader& r);
std::string get_text(save_reader& r);
// Always consumes two bytes; false when they are not DE AD.
bool get_marker(save_reader& r);
void get_values(save_reader& r, parstyp& v);
void get_block(save_reader& r, resblocktyp& v);
// A stored count that must lie in 0..limit and whose items, at least
// item_bytes each, must fit into the bytes left; 0 and `bad` otherwise.
int32_t get_count(save_reader& r, int32_t limit, size_t item_bytes);
