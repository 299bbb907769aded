/*
 * Lists a folder by asking its mount's device for entries, adding ".." and the child mount points,
 * and filtering by kind and mask. vfs_list_dir does this and calls itself on a link's target;
 * vfs_find_first puts the result in a cursor, which vfs_find_next steps through and vfs_list reads
 * to the end. The device's cursor and the caller's are both read by drain, but the first is freed
 * by list op 1 and the second by vfs_find_close.
 */
#include "foundation/vfs/vfs_listing.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_paths.h"
#include "foundation/vfs/vfs_tables.h"

// Room of vfs_list's cursor buffer: a 255-byte name, the head and the zero.
constexpr int32_t list_entry_room = vfs_device_entry_room + 1;

// Reads count entries from a cursor through one buffer of room bytes. An
// entry that does not fit (answer 0) is skipped by moving the cursor on; the
// first answer 2 ends the list.
static avdirtyp drain(findrec& cursor, int32_t room,
                      const std::function<int32_t(uint8_t*, int32_t)>& next) {
  avdirtyp out;
  out.reserve(static_cast<size_t>(std::max(cursor.count, 0)));
  std::vector<uint8_t> buffer(static_cast<size_t>(room));
  // The count bounds the calls, so a device that went on answering 1 could not keep the loop
  // running.
  for (int32_t i = 0; i < cursor.count; ++i) {
    int32_t r = next(buffer.data(), room);
    vdirtyp e;
    // An answer 1 whose bytes do not decode reaches the break and ends the list, keeping the
    // entries read so far.
    if (r == 1 && vfs_entry_get(buffer.data(), room, e)) out.push_back(std::move(e));
    else if (r == 0) ++cursor.next;
    else break;
  }
  return out;
}

// A device's listing of a remainder: its entries, or a link target.
struct device_listing {
  avdirtyp entries;
  bool is_link = false;
  std::string target;
};

static device_listing read_device_listing(const mptyp& m, const std::string& r) {
  device_listing out;
  findrec* state = nullptr;
  int32_t s = m.device->list(m.handle, 0, r, state, nullptr, 0);
  if (s == vfs_is_link) {
    // If the target cannot be read, is_link stays false and the caller goes on as with an empty
    // folder.
    out.is_link = vfs_read_link(m, r, out.target) == vfs_ok;
    return out;
  }
  if (!state) return out;
  // An exception is held back until op 1 has freed the device's state, then passed on; thrown
  // straight through, it would leak the state.
  std::exception_ptr failure;
  try {
    out.entries = drain(*state, vfs_device_entry_room, [&](uint8_t* buf, int32_t room) {
      return m.device->list(m.handle, 2, std::string(), state, buf, room);
    });
  } catch (...) {
    failure = std::current_exception();
  }
  m.device->list(m.handle, 1, std::string(), state, nullptr, 0);
  if (failure) std::rethrow_exception(failure);
  return out;
}

static bool wanted(const vdirtyp& e, const std::string& mask, uint16_t kinds) {
  return (e.flags & kinds) != 0 && vfs_mask_match(mask, vfs_lower(e.name));
}

// Adds dir's child mount points (when kinds asks for folders), reusing an
// entry of the same name.
static void add_child_mounts(avdirtyp& entries, const std::string& dir, uint16_t kinds) {
  if (!(kinds & vfs_flag_dir)) return;
  for (const mptyp* m : vfs_child_mounts(dir)) {
    // Looked up afresh for each mount, since emplace_back may move the entries and leave an older
    // pointer dangling.
    vdirtyp* e = nullptr;
    for (vdirtyp& x : entries)
      if (vfs_lower(x.name) == m->name) e = &x;
    if (!e) e = &entries.emplace_back();
    e->name = m->name;
    e->flags = vfs_flag_mount;
    e->size = 0;
  }
}

static avdirtyp filtered(const avdirtyp& entries, const std::string& mask, uint16_t kinds) {
  avdirtyp out;
  for (const vdirtyp& e : entries)
    if (wanted(e, mask, kinds)) out.push_back(e);
  return out;
}

avdirtyp vfs_list_dir(const std::string& pattern, uint16_t kinds, int depth) {
  std::string p = vfs_lower(pattern);
  if (depth > vfs_list_depth_max || p.empty() || p == "//") return {};
  std::string dir = vfs_parent_dir(p);
  std::string mask = vfs_base_name(p);
  pmptyp m;
  std::string r;
  if (!vfs_resolve_locked(dir, m, r) || !m->device->list) return {};
  device_listing l = read_device_listing(*m, r);
  if (!l.is_link) {
    bool has_up = false;
    for (const vdirtyp& e : l.entries) has_up = has_up || e.name == "..";
    if (!has_up) l.entries.push_back(vdirtyp{"..", vfs_flag_dir, 0, 0, {}});
    add_child_mounts(l.entries, dir, kinds);
    return filtered(l.entries, mask, kinds);
  }
  if (!l.target.starts_with('/')) return {};
  // Without the '/', target "/data" and mask "*.cfg" would join to "/data*.cfg" and list the root
  // instead.
  if (!l.target.ends_with('/')) l.target += '/';
  avdirtyp out = vfs_list_dir(l.target + mask, kinds, depth + 1);
  // The inner call sees only mounts below the target, so those below the path asked for are added
  // here. Only the outermost call does so; folders passed on a chain of links add none.
  if (depth == 0) {
    avdirtyp mounts;
    add_child_mounts(mounts, dir, kinds);
    for (vdirtyp& e : filtered(mounts, mask, kinds)) out.push_back(std::move(e));
  }
  return out;
}

findrec* vfs_find_first(const std::string& pattern, uint16_t kinds) {
  return vfs_listing_state(vfs_list_dir(pattern, kinds, 0));
}

int32_t vfs_find_next(findrec* f, void* buffer, int32_t size) {
  return vfs_cursor_next(f, static_cast<uint8_t*>(buffer), size, true);
}

void vfs_find_close(findrec* f) { delete f; }

avdirtyp vfs_list(const std::string& pattern, uint16_t kinds) {
  findrec* f = vfs_find_first(pattern, kinds);
  if (!f) return {};
  avdirtyp out = drain(*f, list_entry_room,
                       [&](uint8_t* buf, int32_t room) { return vfs_find_next(f, buf, room); });
  vfs_find_close(f);
  return out;
}
