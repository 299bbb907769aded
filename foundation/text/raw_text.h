// Copies between texts and raw byte buffers, the packed name list, and the
// backslash search used on program paths. A packed name list is a run of
// entries (u32 length n, n bytes, a zero byte) closed by a u32 zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/kv_types.h"

// Copies count bytes; the ranges may overlap. Nothing for count <= 0.
void move_bytes(const void* source, void* destination, int32_t count);
// Copies the text and a zero byte after it; the caller provides length + 1
// bytes of room.
void str_to_pchar(char* destination, std::string_view text);
// buffer := size zero bytes with the text's first bytes (at most size) at
// the start; a text shorter than size ends in a zero. size < 0 counts as 0.
void str_to_buffer(std::vector<char>& buffer, int32_t size, std::string_view text);
// The texts of a packed name list, in order, up to its closing zero length.
astr pchar_list_to_astr(const void* buffer);
// 1-based position of the last backslash, 0 when there is none.
int32_t last_backslash_pos(std::string_view text);
