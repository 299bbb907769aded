// Reading the own archive format through an open file of the virtual file
// system. Every read is checked, so a truncated archive gives false, never a
// loop; a directory holds at most vemo_records_max records. Byte positions
// must fit a 32-bit seek (below 2 GiB) and are refused otherwise. Link
// targets come cleaned: empty and "." components dropped; a target with a
// ".." component is refused and kept empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/vfs/vemo_format.h"
#include "foundation/vfs/vfs_types.h"

constexpr size_t vemo_records_max = 65536;

// Reads the header at byte 0; false when short (h is left neutral then).
bool vemo_read_header(vfile& f, vemo_header& h);
// Reads the directory at a block position; false when it is unreachable,
// truncated or holds too many records.
bool vemo_read_dir(vfile& f, uint32_t block_size, uint64_t block, arrdirtyp& out);
// The byte at offset within a block position, when a 32-bit seek reaches
// offset + length bytes past it without overflow; false otherwise.
bool vemo_byte_position(uint64_t block, uint32_t block_size, uint64_t offset, uint64_t length, int32_t& out);
// Cleans a link target (see above); false when it holds "..".
bool vemo_clean_link(std::string_view raw, std::string& out);
