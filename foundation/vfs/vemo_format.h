// The own archive format (".vmo", ".kvmap"): little-endian, packed. Every
// position is counted in blocks of block_size bytes. The header stands at
// byte 0; a directory is a run of records closed by a zero name length; a
// file's data are stored whole from its block position on. A record whose
// block position is 0 cannot be walked through.
//
// Header: magic u16, version u8, two spare bytes, block size u32, root
// directory block u64, two spare u64, name length u8, name.
// Record: name length u8 (1..255), name, flags u16 (vdirtyp's bits), block
// u64, size u64, time u32, link length u16, link target bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint16_t vemo_magic = 0xAAAE;
constexpr uint8_t vemo_version = 3;
constexpr size_t vemo_name_max = 255;
constexpr size_t vemo_link_max = 65535;

struct vemo_header {
  uint16_t magic = vemo_magic;
  uint8_t version = vemo_version;
  uint8_t spare_byte1 = 0, spare_byte2 = 0;
  uint32_t block_size = 0;
  uint64_t root = 0;  // block of the root directory
  uint64_t spare1 = 0, spare2 = 0;
  std::string name;   // up to 255 bytes
};

// One directory record.
struct dirtyp {
  std::string name;
  uint16_t flags = 0;
  uint64_t position = 0;  // block of the data, or of a folder's records
  uint64_t size = 0;      // bytes
  uint32_t time = 0;
  std::string link;       // the target, up to its first zero byte
};
using arrdirtyp = std::vector<dirtyp>;
