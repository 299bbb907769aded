/*
 * Turns directory entries into packed bytes and back, around a cursor that moves one entry per
 * call. vfs_listing_state puts a folder's entries into a heap cursor, vfs_cursor_next encodes from
 * it and vfs_entry_get decodes the result, while vfs_list_protocol offers devices the same
 * stepping and the freeing.
 */
#include "foundation/vfs/vfs_entry_buffer.h"

#include <cstring>

int32_t vfs_cursor_next(findrec* f, uint8_t* buffer, int32_t size, bool terminate) {
  if (!f || !buffer || size <= vfs_entry_head) return 0;
  if (f->next >= f->count) return 2;
  const vdirtyp& e = f->entries[static_cast<size_t>(f->next)];
  // A name of 5 bytes with its closing zero needs 11 + 5 + 1 = 17 bytes.
  uint64_t need = vfs_entry_head + e.name.size() + (terminate ? 1 : 0);
  if (need > static_cast<uint64_t>(size)) return 0;
  auto n = static_cast<uint32_t>(e.name.size());
  buffer[0] = 1;
  std::memcpy(buffer + 1, &e.flags, 2);
  std::memcpy(buffer + 3, &e.size, 4);
  std::memcpy(buffer + 7, &n, 4);
  std::memcpy(buffer + vfs_entry_head, e.name.data(), n);
  if (terminate) buffer[vfs_entry_head + n] = 0;
  ++f->next;
  return 1;
}

bool vfs_entry_get(const uint8_t* buffer, int32_t size, vdirtyp& entry) {
  entry = vdirtyp{};
  if (size < vfs_entry_head || buffer[0] != 1) return false;
  uint32_t n;
  std::memcpy(&entry.flags, buffer + 1, 2);
  std::memcpy(&entry.size, buffer + 3, 4);
  std::memcpy(&n, buffer + 7, 4);
  // The stored length is checked before the name is copied, so a wrong one cannot lead past the
  // buffer.
  if (n > static_cast<uint32_t>(size - vfs_entry_head)) return false;
  entry.name.assign(reinterpret_cast<const char*>(buffer + vfs_entry_head), n);
  return true;
}

findrec* vfs_listing_state(avdirtyp entries) {
  if (entries.empty()) return nullptr;
  auto* f = new findrec;
  f->count = static_cast<int32_t>(entries.size());
  f->entries = std::move(entries);
  return f;
}

int32_t vfs_list_protocol(int32_t op, findrec*& state, uint8_t* buffer, int32_t size) {
  if (op == 1) {
    delete state;
    state = nullptr;
    return 0;
  }
  if (op == 2) return vfs_cursor_next(state, buffer, size, false);
  return 0;
}
