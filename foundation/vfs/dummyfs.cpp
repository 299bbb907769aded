/*
 * Implements a device without storage: its callbacks answer with constants and keep no state of
 * their own. Only listing builds something, a fixed pair of entries that the shared protocol then
 * works through. Mounting accepts any source and gives a null handle, so unmounting has nothing to
 * free.
 */
#include "foundation/vfs/dummyfs.h"

#include "foundation/vfs/vfs_entry_buffer.h"

static int32_t dummy_list(vfs_handle, int32_t op, const std::string&, findrec*& state, uint8_t* buffer,
                          int32_t size) {
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  state = vfs_listing_state({vdirtyp{".", vfs_flag_dir, 0, 0, {}}, vdirtyp{"..", vfs_flag_dir, 0, 0, {}}});
  return vfs_ok;
}

static int32_t dummy_stat(vfs_handle, const std::string&) { return vfs_ok; }
static int32_t dummy_open(vfs_handle, const std::string&, int32_t, vdirtyp&, vfs_handle& file) {
  file = nullptr;
  return vfs_failed;
}
// Since dummy_open yields no file, these calls have nothing to act on; they transfer no bytes and
// report the end at once.
static int32_t dummy_close(vfs_handle, vfs_handle&) { return 0; }
static int32_t dummy_read(vfs_handle, vfs_handle&, void*, int32_t) { return 0; }
static int32_t dummy_write(vfs_handle, vfs_handle&, const void*, int32_t) { return 0; }
static int32_t dummy_seek(vfs_handle, vfs_handle&, int32_t) { return 0; }
static int32_t dummy_eof(vfs_handle, vfs_handle&) { return 1; }
// Answers 1 without storing anything; dummy_stat accepts the path before and after alike.
static int32_t dummy_mkdir(vfs_handle, const std::string&) { return 1; }
static int32_t dummy_mount(const std::string&, vfs_handle& handle) {
  handle = nullptr;
  return 1;
}
static int32_t dummy_unmount(vfs_handle&) { return 1; }

fstyp fs_dummyfs = {
    .flag = 0,
    .name = "dummyfs",
    .list = dummy_list,
    .readlink = nullptr,
    .stat = dummy_stat,
    .open = dummy_open,
    .close = dummy_close,
    .read = dummy_read,
    .write = dummy_write,
    .seek = dummy_seek,
    .eof = dummy_eof,
    .mkdir = dummy_mkdir,
    .reserved = nullptr,
    .mount = dummy_mount,
    .unmount = dummy_unmount,
};
