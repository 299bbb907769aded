// Records of the virtual file system: the open file, directory entries, the
// listing cursor, the device descriptor and the status codes. Devices and
// their callers share these; they hold no behaviour. Handles are opaque and
// pointer-sized: the instance handle comes from a device's mount, the file
// handle from its open, and only that device looks inside.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Status codes of vfs_open and of the device operations.
constexpr int32_t vfs_ok = 0;
constexpr int32_t vfs_bad_path = 1;   // the empty path, "/" or "//"
constexpr int32_t vfs_is_link = 2;    // the path, or a folder on its way, is a link
constexpr int32_t vfs_too_long = 3;   // a link target does not fit the buffer
constexpr int32_t vfs_not_found = 4;  // no mount covers the path
constexpr int32_t vfs_no_op = 5;      // the device lacks the operation
constexpr int32_t vfs_read_only = 7;  // a read-only device asked for another mode
constexpr int32_t vfs_failed = 9999;  // any other failure of a device

// Entry flags; a listing's kinds mask selects entries sharing one bit.
constexpr uint16_t vfs_flag_file = 0x8000;
constexpr uint16_t vfs_flag_dir = 0x1000;
constexpr uint16_t vfs_flag_link = 0x0100;
constexpr uint16_t vfs_flag_driver = 0x0010;
constexpr uint16_t vfs_flag_mount = 0x1001;
constexpr uint16_t vfs_kinds_all = 0xFFFF;
constexpr uint16_t vfs_kinds_named = 0xFF00;       // files, folders, links, mount points
constexpr uint16_t vfs_kinds_files_dirs = 0x9000;  // files and folders

// Open modes.
constexpr int32_t vfs_mode_read = 1;
constexpr int32_t vfs_mode_create = 2;  // an existing file is emptied
constexpr int32_t vfs_mode_read_write = 3;

constexpr uint32_t vfile_magic = 0xDEAB75CD;

using vfs_handle = void*;

// One directory entry.
struct vdirtyp {
  std::string name;
  uint16_t flags = 0;
  uint32_t size = 0;           // bytes
  uint32_t time = 0;           // seconds since 1970 as the device set it at open
  std::vector<uint8_t> data;   // a link's target in the archive device's own listings
};
using avdirtyp = std::vector<vdirtyp>;

// A listing in progress; also the state of a device's list operation.
struct findrec {
  avdirtyp entries;
  int32_t next = 0;   // index of the next entry to hand out
  int32_t count = 0;  // number of entries
};

// Device operations. Paths are the remainder below the mount point: lower
// case, no leading '/', empty for the mount point itself, ending in '/' when
// a listing means a folder.
// list: op 0 sets state to a new listing of path (null when empty) and
// answers 0, or answers vfs_is_link; op 1 frees state, 0; op 2 writes the
// next entry into buffer: 1 written, 2 no more, 0 bad arguments or no room.
using fs_list_fn = int32_t (*)(vfs_handle h, int32_t op, const std::string& path, findrec*& state,
                               uint8_t* buffer, int32_t size);
// Status; on 0 buffer holds the target as zero-terminated text.
using fs_readlink_fn = int32_t (*)(vfs_handle h, const std::string& path, char* buffer, int32_t size);
// 0 the path exists, vfs_is_link a link lies on its way, else it does not.
using fs_stat_fn = int32_t (*)(vfs_handle h, const std::string& path);
// Status; on 0 entry and file are filled.
using fs_open_fn = int32_t (*)(vfs_handle h, const std::string& path, int32_t mode, vdirtyp& entry,
                               vfs_handle& file);
// Non-zero when the file was closed.
using fs_close_fn = int32_t (*)(vfs_handle h, vfs_handle& file);
// Bytes moved.
using fs_read_fn = int32_t (*)(vfs_handle h, vfs_handle& file, void* buffer, int32_t count);
using fs_write_fn = int32_t (*)(vfs_handle h, vfs_handle& file, const void* buffer, int32_t count);
// Non-zero on success.
using fs_seek_fn = int32_t (*)(vfs_handle h, vfs_handle& file, int32_t position);
// Non-zero at the end of the file.
using fs_eof_fn = int32_t (*)(vfs_handle h, vfs_handle& file);
// Non-zero on success.
using fs_mkdir_fn = int32_t (*)(vfs_handle h, const std::string& path);
// Non-zero on success, with handle set to the new instance.
using fs_mount_fn = int32_t (*)(const std::string& source, vfs_handle& handle);
// Non-zero on success.
using fs_unmount_fn = int32_t (*)(vfs_handle& handle);

// A device: a flag, a name and its operations; an empty slot means the device
// lacks that operation. Registration copies the record.
struct fstyp {
  uint8_t flag = 0;   // 1 for the host-folder device; nothing reads it
  std::string name;   // compared exactly by vfs_mount
  fs_list_fn list = nullptr;
  fs_readlink_fn readlink = nullptr;
  fs_stat_fn stat = nullptr;
  fs_open_fn open = nullptr;
  fs_close_fn close = nullptr;
  fs_read_fn read = nullptr;
  fs_write_fn write = nullptr;
  fs_seek_fn seek = nullptr;
  fs_eof_fn eof = nullptr;
  fs_mkdir_fn mkdir = nullptr;
  void* reserved = nullptr;  // always empty
  fs_mount_fn mount = nullptr;
  fs_unmount_fn unmount = nullptr;
};
using pfstyp = fstyp*;

// An open file. Owned by the caller; closed with vfs_close after a
// successful vfs_open.
struct vfile {
  bool is_open = false;
  uint32_t magic = 0;  // vfile_magic once opened
  vfs_handle mount_handle = nullptr;
  vfs_handle file_handle = nullptr;
  const fstyp* device = nullptr;
  vdirtyp entry;     // as the device filled it at open
  std::string dir;   // parent of the opened path
  std::string name;  // name of the opened path
  int32_t position = 0;
};
