/*
 * Wraps POSIX file calls so that callers see plain results instead of errno. Opening yields a
 * descriptor that the read, write, seek, stat and sync calls then share, along with its file
 * position, until it is closed. Path queries, open-file queries and folder listings all fill the
 * same record through one helper, so their fields agree.
 */
#include "platform/host_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opening a FIFO blocks until its other end opens, so every open is made
// non-blocking and kept only for a regular file.
int plat_file_open(const std::string& path, plat_open_mode mode) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case plat_open_mode::read: flags |= O_RDONLY; break;
    case plat_open_mode::create: flags |= O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW; break;
    case plat_open_mode::read_write: flags |= O_RDWR | O_NOFOLLOW; break;
    case plat_open_mode::create_new: flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW; break;
  }
  int fd;
  // A signal can interrupt open before it finishes; only that failure is retried.
  do fd = ::open(path.c_str(), flags, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fd;
  struct stat st{};
  // The type is checked on the open descriptor, not on the path, so the answer holds for the very
  // file returned. Clearing O_NONBLOCK keeps the other status flags.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One read may return less than asked, so the loop goes on: for 10 bytes, reads of 6 and 4 give
// 10, and reads of 6 and 0 give 6. An error after some bytes still returns -1, with the file
// position already moved.
int64_t plat_file_read(int fd, void* buffer, int64_t count) {
  auto* p = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

int64_t plat_file_write(int fd, const void* buffer, int64_t count) {
  const auto* p = static_cast<const char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since a write that makes no progress would keep the loop running
    // forever.
    if (n <= 0) return -1;
    done += n;
  }
  return done;
}

bool plat_file_seek(int fd, int64_t position) {
  // lseek returns the resulting offset, so comparing it with the request catches both an error and
  // a position changed by the cast.
  return position >= 0 && ::lseek(fd, static_cast<off_t>(position), SEEK_SET) == position;
}

bool plat_file_close(int fd) { return ::close(fd) == 0; }

bool plat_file_sync(int fd) { return ::fsync(fd) == 0; }

// Local wall-clock seconds of a UTC time: the UTC time plus the zone's offset
// at that moment.
static int64_t local_seconds(time_t t) {
  tm lt{};
  if (!localtime_r(&t, &lt)) return 0;
  // tm_gmtoff is in seconds east of UTC and includes summer time: at two hours east, t = 1000
  // gives 8200.
  return static_cast<int64_t>(t) + lt.tm_gmtoff;
}

// Leaves the name alone, since stat does not supply one.
static void fill_info(const struct stat& st, plat_file_info& info) {
  info.is_dir = S_ISDIR(st.st_mode);
  info.is_regular = S_ISREG(st.st_mode);
  info.is_link = S_ISLNK(st.st_mode);
  info.size = static_cast<int64_t>(st.st_size);
  info.mtime_local = local_seconds(st.st_mtime);
  info.device_id = static_cast<uint64_t>(st.st_dev);
  info.node_id = static_cast<uint64_t>(st.st_ino);
}

bool plat_file_stat(int fd, plat_file_info& info) {
  info = plat_file_info{};
  struct stat st{};
  if (::fstat(fd, &st) != 0) return false;
  fill_info(st, info);
  return true;
}

// The information stat or lstat gives of a path.
static bool path_info(int (*query)(const char*, struct stat*), const std::string& path, plat_file_info& info) {
  info = plat_file_info{};
  struct stat st{};
  if (query(path.c_str(), &st) != 0) return false;
  fill_info(st, info);
  return true;
}

bool plat_path_stat(const std::string& path, plat_file_info& info) { return path_info(::stat, path, info); }

bool plat_path_lstat(const std::string& path, plat_file_info& info) { return path_info(::lstat, path, info); }

bool plat_real_path(const std::string& path, std::string& out) {
  out.clear();
  // Given a null buffer, realpath allocates the result itself, so it must be freed once copied.
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return false;
  out = real;
  std::free(real);
  return true;
}

bool plat_dir_list(const std::string& path, std::vector<plat_file_info>& out) {
  out.clear();
  DIR* d = ::opendir(path.c_str());
  if (!d) return false;
  int dfd = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // A new record for each entry keeps one file's details from showing up under the next name
    // when the stat fails.
    plat_file_info info;
    struct stat st{};
    // An entry that vanished or is a dangling link is listed without details.
    if (::fstatat(dfd, e->d_name, &st, 0) == 0) fill_info(st, info);
    info.name = std::move(name);
    out.push_back(std::move(info));
  }
  ::closedir(d);
  return true;
}

bool plat_dir_make(const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }

bool plat_file_rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool plat_file_remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool plat_path_sync(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // The close comes first in the condition so that it also runs when the sync failed.
  return ::close(fd) == 0 && synced;
}
