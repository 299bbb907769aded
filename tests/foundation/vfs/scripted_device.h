// A device of one file whose declared size, content and read failure a test
// sets, and which counts the files left open: for the readers that must not
// trust a declared size and must close what they open.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/vfs/vfs.h"
#include "platform/host_files.h"

struct scripted_file {
  uint32_t declared = 0;    // the size the open reports
  std::string content;      // what reads deliver, then 0
  bool reads_raise = false; // reads raise plat_io_error instead
  int open_files = 0;
  size_t position = 0;
};
inline scripted_file scripted;

inline fstyp scripted_device() {
  fstyp d;
  d.name = "scripted";
  d.stat = [](vfs_handle, const std::string&) { return vfs_ok; };
  d.open = [](vfs_handle, const std::string& path, int32_t, vdirtyp& entry, vfs_handle& file) {
    entry.name = path;
    entry.flags = vfs_flag_file;
    entry.size = scripted.declared;
    scripted.position = 0;
    scripted.open_files++;
    file = &scripted;
    return vfs_ok;
  };
  d.close = [](vfs_handle, vfs_handle& file) {
    scripted.open_files--;
    file = nullptr;
    return int32_t(1);
  };
  d.read = [](vfs_handle, vfs_handle&, void* buffer, int32_t count) {
    if (scripted.reads_raise) throw plat_io_error("scripted read");
    const size_t n = std::min(size_t(count), scripted.content.size() - scripted.position);
    std::memcpy(buffer, scripted.content.data() + scripted.position, n);
    scripted.position += n;
    return int32_t(n);
  };
  d.mount = [](const std::string&, vfs_handle& handle) {
    handle = &scripted;
    return int32_t(1);
  };
  d.unmount = [](vfs_handle& handle) {
    handle = nullptr;
    return int32_t(1);
  };
  return d;
}

// Registers the device and mounts it at "/scripted/" with a fresh file.
inline void mount_scripted(uint32_t declared, std::string content, bool reads_raise = false) {
  scripted = scripted_file{declared, std::move(content), reads_raise, 0, 0};
  vfs_register_device(scripted_device(), false);
  vfs_mount("x", "/scripted", "scripted", false);
}
