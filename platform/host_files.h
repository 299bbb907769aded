// Host files and folders, through POSIX. Paths are host paths and used as
// given: no case folding, no checks; callers that take paths from outside
// check them first. Files are plain descriptors; -1 means none. Failures come
// back as results; the callers decide whether one is an exception
// (plat_io_error).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The error that file users raise when a read, write, seek or close fails.
struct plat_io_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Longest host path accepted, in bytes, and longest name of one component.
constexpr size_t plat_path_max = 4095;
constexpr size_t plat_name_max = 255;

enum class plat_open_mode { read, create, read_write, create_new };

// Opens a regular file: read (existing, read only), create (made or emptied,
// write only), read_write (existing), create_new (made, write only; refused
// when the name exists in any form). A descriptor, or -1; -1 at once, without
// blocking, for anything but a regular file (a folder, a FIFO, a device).
// The writing modes never follow a link in the last component: a link there
// is refused, so a write cannot land on what it points to.
int plat_file_open(const std::string& path, plat_open_mode mode);
// Reads up to count bytes at the current position; fewer only at the end of
// the file. Bytes read, or -1 on failure.
int64_t plat_file_read(int fd, void* buffer, int64_t count);
// Writes count bytes at the current position. Bytes written, or -1.
int64_t plat_file_write(int fd, const void* buffer, int64_t count);
// Moves to an absolute byte position; false on failure.
bool plat_file_seek(int fd, int64_t position);
// Closes the descriptor; false when the host reports a failure.
bool plat_file_close(int fd);
// Flushes an open file's contents to the disk; false when the host refuses.
bool plat_file_sync(int fd);

// What the host knows of a file or folder. mtime_local is the modification
// time as local wall-clock seconds since 1970 (0 when it cannot be converted).
struct plat_file_info {
  std::string name;  // filled by plat_dir_list only
  bool is_dir = false;
  bool is_regular = false;
  bool is_link = false;  // set by plat_path_lstat only
  int64_t size = 0;
  int64_t mtime_local = 0;
  uint64_t device_id = 0, node_id = 0;  // the same pair for every name of one file
};

// Information on an open file; false on failure (info left neutral).
bool plat_file_stat(int fd, plat_file_info& info);
// Information on a path, following links; false when it does not exist.
bool plat_path_stat(const std::string& path, plat_file_info& info);
// Information on the path itself: a link is told as a link, not followed.
bool plat_path_lstat(const std::string& path, plat_file_info& info);
// The absolute path of an existing file or folder with every link followed
// and no "." or ".." left (no '/' at the end but for "/"); false when a
// component is missing or a link dangles.
bool plat_real_path(const std::string& path, std::string& out);
// Every entry of a folder but "." and "..", in the host's order; false when
// the folder cannot be read (out left empty).
bool plat_dir_list(const std::string& path, std::vector<plat_file_info>& out);
// Creates one folder; false when it exists already or the host refuses.
bool plat_dir_make(const std::string& path);

// Renames a file, replacing the target in one step (a link at the target's
// name is replaced, not followed); false when the host refuses.
bool plat_file_rename(const std::string& from, const std::string& to);
// Removes a file (a link itself, never what it points to); false when the
// host refuses.
bool plat_file_remove(const std::string& path);
// Flushes a file's or a folder's contents to the disk, so that they outlive
// a power loss; false when the host refuses.
bool plat_path_sync(const std::string& path);
