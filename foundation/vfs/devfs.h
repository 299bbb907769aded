// The driver device "devfs" and its driver registry. Each valid driver is a
// file named after it; opening it hands reads, writes, seeks and end tests to
// the driver's own operations. The descriptor is filled but core start-up
// never registers it, and nothing in the program adds drivers, so mounted
// from "dev" it lists nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/vfs/vfs_types.h"

constexpr uint32_t devfs_driver_valid = 0xF794CD26;
constexpr uint32_t devfs_device_valid = 0xFAE7CD78;

// A driver's operations; context goes to every one of them.
struct devfs_driver_ops {
  void* context = nullptr;
  uintptr_t spare1 = 0, spare2 = 0;  // not read by the device
  vfs_handle (*open)(void* context, int32_t mode) = nullptr;
  int32_t (*close)(void* context, vfs_handle handle) = nullptr;  // 0 on success
  int32_t (*read)(void* context, vfs_handle handle, void* buffer, int32_t count) = nullptr;
  int32_t (*write)(void* context, vfs_handle handle, const void* buffer, int32_t count) = nullptr;
  int32_t (*seek)(void* context, vfs_handle handle, int32_t position) = nullptr;  // position reached
  int32_t (*eof)(void* context, vfs_handle handle) = nullptr;  // non-zero at the end
  void (*before_close)(void* context, vfs_handle handle) = nullptr;
};

struct devfs_driver {
  int32_t used = 0;  // positive when the record is in use
  uint32_t valid = 0;
  std::string name;
  int32_t device = 0;  // index into devfs_devices
  devfs_driver_ops ops;
};

struct devfs_device {
  int32_t used = 0;
  uint32_t valid = 0;
};

// The registry, empty when the program starts.
extern std::vector<std::unique_ptr<devfs_driver>> devfs_drivers;
extern std::vector<std::unique_ptr<devfs_device>> devfs_devices;

// The descriptor, filled when the program starts.
extern fstyp fs_devfs;
