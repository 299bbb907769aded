/*
 * Presents registered drivers as files through a table of callbacks. Listing, stat and open check
 * the registry afresh on each call and skip drivers that fail driver_valid. Opening allocates a
 * devfs_file that ties the driver to the handle its open operation gave; later calls cast the file
 * handle back to it and forward to the driver. That file keeps a plain pointer, so a driver must
 * stay in the registry while files on it are open.
 */
#include "foundation/vfs/devfs.h"

#include <cstring>

#include "foundation/text/raw_text.h"
#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_paths.h"

std::vector<std::unique_ptr<devfs_driver>> devfs_drivers;
std::vector<std::unique_ptr<devfs_device>> devfs_devices;

constexpr size_t name_list_room = 4096;
// Listed as the size of every driver, whatever it can deliver.
constexpr uint32_t driver_entry_size = 4;

// One open driver file.
struct devfs_file {
  int32_t mode = 0;
  vfs_handle handle = nullptr;
  devfs_driver* driver = nullptr;
};

// Both the driver and the device it points to must be in use and carry their marks. The index is
// tested for sign before the cast to size_t and for range before it is used.
static bool driver_valid(size_t i) {
  if (i >= devfs_drivers.size() || !devfs_drivers[i]) return false;
  const devfs_driver& d = *devfs_drivers[i];
  if (d.used <= 0 || d.valid != devfs_driver_valid || d.device < 0) return false;
  auto k = static_cast<size_t>(d.device);
  return k < devfs_devices.size() && devfs_devices[k] && devfs_devices[k]->used > 0 &&
         devfs_devices[k]->valid == devfs_device_valid;
}

static devfs_driver* driver_named(const std::string& name) {
  // When valid drivers share a name, the one with the lowest index is found.
  for (size_t i = 0; i < devfs_drivers.size(); ++i)
    if (driver_valid(i) && devfs_drivers[i]->name == name) return devfs_drivers[i].get();
  return nullptr;
}

// The valid drivers' names as a packed name list of at most 4096 bytes; a
// name that does not fit with the closing word is left out.
static std::vector<uint8_t> packed_driver_names() {
  // The zero fill supplies each name's closing zero and the list's final zero length, so neither
  // is written below.
  std::vector<uint8_t> buf(name_list_room, 0);
  size_t at = 0;
  for (size_t i = 0; i < devfs_drivers.size(); ++i) {
    if (!driver_valid(i)) continue;
    const std::string& n = devfs_drivers[i]->name;
    // Counts the length word, the name, its zero and the list's closing word: a 10-byte name needs
    // 19 bytes. The loop goes on after a misfit because a shorter name may still fit.
    if (at + 4 + n.size() + 1 + 4 > name_list_room) continue;
    auto len = static_cast<uint32_t>(n.size());
    std::memcpy(&buf[at], &len, 4);
    std::memcpy(&buf[at + 4], n.data(), n.size());
    at += 4 + n.size() + 1;
  }
  return buf;
}

static int32_t devfs_list(vfs_handle, int32_t op, const std::string&, findrec*& state, uint8_t* buffer,
                          int32_t size) {
  // Operation 0 builds the listing; the others work on the state it left.
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  avdirtyp entries;
  // The texts are copies, so they outlive the temporary buffer and can be moved from.
  for (std::string& n : pchar_list_to_astr(packed_driver_names().data()))
    entries.push_back(vdirtyp{std::move(n), vfs_flag_driver, driver_entry_size, 0, {}});
  state = vfs_listing_state(std::move(entries));
  return vfs_ok;
}

static int32_t devfs_stat(vfs_handle, const std::string& path) {
  // The empty path is the device's root, which exists even without drivers.
  return path.empty() || driver_named(path) ? vfs_ok : vfs_failed;
}

static int32_t devfs_open(vfs_handle, const std::string& path, int32_t mode, vdirtyp&, vfs_handle& file) {
  file = nullptr;
  devfs_driver* d = driver_named(path);
  if (!d || !d->ops.open) return vfs_failed;
  // The new object belongs to the open file until devfs_close deletes it.
  file = new devfs_file{mode, d->ops.open(d->ops.context, mode), d};
  return vfs_ok;
}

static devfs_file& file_of(vfs_handle file) { return *static_cast<devfs_file*>(file); }

// Frees the file and answers 1 only when the driver's close gives 0. Otherwise the object and the
// handle stay as they were, and another attempt runs before_close again.
static int32_t devfs_close(vfs_handle, vfs_handle& file) {
  devfs_file& f = file_of(file);
  const devfs_driver_ops& ops = f.driver->ops;
  if (ops.before_close) ops.before_close(ops.context, f.handle);
  if (!ops.close || ops.close(ops.context, f.handle) != 0) return 0;
  delete &f;
  file = nullptr;
  return 1;
}

static int32_t devfs_read(vfs_handle, vfs_handle& file, void* buffer, int32_t count) {
  const devfs_file& f = file_of(file);
  return f.driver->ops.read ? f.driver->ops.read(f.driver->ops.context, f.handle, buffer, count) : 0;
}

static int32_t devfs_write(vfs_handle, vfs_handle& file, const void* buffer, int32_t count) {
  const devfs_file& f = file_of(file);
  return f.driver->ops.write ? f.driver->ops.write(f.driver->ops.context, f.handle, buffer, count) : 0;
}

static int32_t devfs_seek(vfs_handle, vfs_handle& file, int32_t position) {
  const devfs_file& f = file_of(file);
  // Reaching any position other than the requested one counts as failure.
  return f.driver->ops.seek && f.driver->ops.seek(f.driver->ops.context, f.handle, position) == position;
}

static int32_t devfs_eof(vfs_handle, vfs_handle& file) {
  const devfs_file& f = file_of(file);
  // A driver without an end test counts as being at its end.
  return !f.driver->ops.eof || f.driver->ops.eof(f.driver->ops.context, f.handle) != 0;
}

static int32_t devfs_mkdir(vfs_handle, const std::string&) { return 0; }

static int32_t devfs_mount(const std::string& source, vfs_handle& handle) {
  handle = nullptr;
  if (vfs_lower(source) != "dev") return 0;
  // The number only gives the mount a non-null handle; the callbacks here ignore its value.
  handle = new uint32_t(0);
  return 1;
}

static int32_t devfs_unmount(vfs_handle& handle) {
  // The cast must name the type that devfs_mount allocated.
  delete static_cast<uint32_t*>(handle);
  handle = nullptr;
  return 1;
}

fstyp fs_devfs = {
    .flag = 0,
    .name = "devfs",
    .list = devfs_list,
    .readlink = nullptr,
    .stat = devfs_stat,
    .open = devfs_open,
    .close = devfs_close,
    .read = devfs_read,
    .write = devfs_write,
    .seek = devfs_seek,
    .eof = devfs_eof,
    .mkdir = devfs_mkdir,
    .reserved = nullptr,
    .mount = devfs_mount,
    .unmount = devfs_unmount,
};
