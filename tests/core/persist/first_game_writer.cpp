/*
 * Builds a save as one byte string, front to back, with numbers low byte first. Fixed-size records
 * are zero-filled strings patched at offsets and then appended, while objects go through a writer
 * that numbers them as they come. A reference is just such a number, so the order of writing
 * decides what it points to.
 */
#include "first_game_writer.h"

namespace {

struct writer {
  std::string out;
  uint16_t last = 0;
  std::vector<uint16_t> unit_numbers;
  void u8(uint8_t v) { out += static_cast<char>(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  void zeros(size_t n) { out.append(n, '\0'); }
  // Starts a new object of a class; its number.
  uint16_t define(uint16_t klass) {
    // Numbers start at 1, which leaves 0 for no object. With the extra objects on and no path,
    // classes 1 and 3 take 1 and 2, the first unit 3 and its stats 4.
    u16(++last);
    u16(klass);
    return last;
  }
  void stats() {
    define(6);
    std::string b(28, '\0');
    auto put = [&](size_t at, uint16_t v) {
      b[at] = static_cast<char>(v);
      b[at + 1] = static_cast<char>(v >> 8);
    };
    put(0, 9);
    put(2, 20);
    put(4, 3);
    put(6, 7);
    put(8, 6);
    put(10, 2);
    put(12, 2);
    put(15, 4);
    put(19, 8);
    out += b;
  }
  uint16_t unit(const fg_unit& u) {
    const uint16_t number = define(5);
    std::string head(18, '\0');
    head[0] = static_cast<char>(u.type);
    head[1] = static_cast<char>(u.type >> 8);
    head[12] = static_cast<char>(u.x);
    head[14] = static_cast<char>(u.y);
    head[16] = 4;
    out += head + "name";
    std::string block(116, '\0');
    block[4] = static_cast<char>(u.owner_slot);
    block[5] = static_cast<char>(u.serial);
    block[7] = 3;
    block[21] = static_cast<char>(u.stored);
    block[54] = 5;
    block[82] = 6;
    block[90] = static_cast<char>(u.hits);
    block[91] = static_cast<char>(u.speed);
    block[92] = static_cast<char>(u.shots);
    block[94] = static_cast<char>(u.cargo);
    block[95] = static_cast<char>(u.cargo >> 8);
    block[114] = 2;
    out += block;
    zeros(6);
    if (u.path) {
      define(4);
      u16(u.path_x);
      u16(u.path_y);
      u16(0);
      u16(2);
      zeros(4);
    } else {
      u16(0);
    }
    u16(0);
    if (u.stats)
      stats();
    else
      u16(0);
    u16(0);
    // A container defined here is written whole by recursion, but its number does not enter
    // unit_numbers and the list's length does not count it.
    if (u.defines_container)
      unit(*u.defines_container);
    else
      u16(u.container >= 0 ? unit_numbers[u.container] : u.container_object);
    u16(0);
    u16(static_cast<uint16_t>(u.builds.size()));
    for (uint16_t b : u.builds) u16(b);
    return number;
  }
};

}  // namespace

std::string write_first_game_save(const fg_save& s) {
  writer w;
  w.u16(s.format);
  std::string header(222, '\0');
  // Replacing as many bytes as the name has keeps the header at 222 bytes; a name has 30 bytes
  // before the planet byte at 31.
  header.replace(1, s.game_name.size(), s.game_name);
  header[31] = static_cast<char>(s.planet);
  for (int k = 0; k < 4; ++k) {
    header.replace(34 + 30 * k, s.names[k].size(), s.names[k]);
    header[154 + k] = static_cast<char>(s.taking_part[k]);
  }
  for (int i = 0; i < 4; ++i) header[186 + i] = static_cast<char>(s.start_credits >> (8 * i));
  // Other formats have one byte in place of bytes 158 to 163, so the header is 217 bytes and the
  // start credits move from 186 to 181.
  w.out += s.format == 70 ? header : header.substr(0, 158) + '\x77' + header.substr(164);
  std::string map_bytes(112 * 112, '\x05');
  w.out += map_bytes;
  std::string cells(2 * 112 * 112, '\0');
  // Two bytes a cell, row by row: x 3, y 2 gives 2 * (3 + 224) = 454, and its survey byte sits at
  // 455.
  for (const auto& c : s.cells) cells[2 * (c[0] + 112 * c[1])] = static_cast<char>(c[2]);
  for (const auto& c : s.surveys) cells[2 * (c[0] + 112 * c[1]) + 1] = static_cast<char>(c[2]);
  w.out += cells;
  for (int k = 0; k < 4; ++k) {
    std::string block(565, '\0');
    block[42] = static_cast<char>(s.clans[k]);
    block[352] = static_cast<char>(s.view_scale[k]);
    block[354] = 7;
    block[356] = 8;
    for (int b = 358; b <= 368; ++b) block[b] = static_cast<char>(b - 357);
    w.out += block;
  }
  w.u8(s.current_slot);
  w.u8(0);
  w.u32(s.turn);
  w.zeros(2 + 2 + 24);
  if (s.format == 70) w.u32(0);
  for (int k = 0; k < 4; ++k) {
    w.u16(s.credits[k]);
    int refs = 186;
    if (k == 0 && s.extra_object_classes) {
      w.define(1);
      w.zeros(27);
      w.define(3);
      w.zeros(14);
      // The two objects defined above stand in for two references, so the slot still has 186.
      refs -= 2;
    }
    for (int i = 0; i < refs; ++i) w.u16(0);
    w.u16(0);
  }
  w.u16(static_cast<uint16_t>(s.units.size() + (s.unknown_class ? 1 : 0)));
  for (const fg_unit& u : s.units) w.unit_numbers.push_back(w.unit(u));
  if (s.unknown_class) {
    w.define(s.unknown_class);
    w.zeros(8);
  }
  for (int list = 1; list < 4; ++list) w.u16(0);
  w.out += "tail";
  return w.out;
}
