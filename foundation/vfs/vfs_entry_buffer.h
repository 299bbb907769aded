// The listing entry buffer, the form in which one directory entry crosses
// from a device's list to the core and from vfs_find_next to its caller:
// little-endian and packed, byte 0 = 1, flags (u16), size (u32), name length
// n (u32), n name bytes, and a closing zero from vfs_find_next only. Also the
// listing protocol that every device's list follows around its own reader.
#pragma once

#include <cstdint>

#include "foundation/vfs/vfs_types.h"

constexpr int32_t vfs_entry_head = 11;  // bytes before the name
// Room the core gives a device entry: a 255-byte name and the head.
constexpr int32_t vfs_device_entry_room = vfs_entry_head + 255;

// Hands out f's next entry into buffer, with a closing zero when terminate is
// set: 1 written, 2 none left, 0 when f or buffer is missing, size <= 11 or
// the entry does not fit (f does not advance then).
int32_t vfs_cursor_next(findrec* f, uint8_t* buffer, int32_t size, bool terminate);
// Decodes a filled entry (time 0, data empty); false when the buffer does not
// hold one that fits its size.
bool vfs_entry_get(const uint8_t* buffer, int32_t size, vdirtyp& entry);
// The state that list op 0 hands out for a folder's entries: null when there
// are none. Freed by list op 1.
findrec* vfs_listing_state(avdirtyp entries);
// List ops 1 (free the state, 0) and 2 (next entry without closing zero);
// every other op answers 0. A device answers op 0 itself.
int32_t vfs_list_protocol(int32_t op, findrec*& state, uint8_t* buffer, int32_t size);
