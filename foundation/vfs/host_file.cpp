/*
 * Tracks two positions for an open host file: the logical one that callers move and the one where
 * the descriptor stands. Seeking changes only the first; the descriptor catches up just before a
 * transfer. Small reads are served from the read-ahead cache, large ones go straight to the
 * caller's buffer, and writes drop the cache. The logical position advances only after a transfer
 * has fully succeeded.
 */
#include "foundation/vfs/host_file.h"

#include <algorithm>
#include <cstring>

constexpr int64_t read_ahead = 16384;

host_file* host_file_open(const std::string& path, plat_open_mode mode, plat_file_info& info) {
  info = plat_file_info{};
  int fd = plat_file_open(path, mode);
  if (fd < 0) return nullptr;
  // A folder may open successfully, so it is refused here, with info emptied again.
  if (!plat_file_stat(fd, info) || info.is_dir) {
    plat_file_close(fd);
    info = plat_file_info{};
    return nullptr;
  }
  auto* f = new host_file;
  f->fd = fd;
  f->size = info.size;
  return f;
}

static void place_descriptor(host_file& f) {
  if (f.fd_position == f.position) return;
  if (!plat_file_seek(f.fd, f.position)) throw plat_io_error("host file: seek failed");
  f.fd_position = f.position;
}

// After a transfer of n bytes (-1: failed, the descriptor's place unknown).
static void advance_descriptor(host_file& f, int64_t n) { f.fd_position = n < 0 ? -1 : f.fd_position + n; }

// Reads count bytes at the position straight into out; raises when short.
static void read_direct(host_file& f, char* out, int64_t count) {
  place_descriptor(f);
  int64_t n = plat_file_read(f.fd, out, count);
  advance_descriptor(f, n);
  if (n != count) throw plat_io_error("host file: read failed");
}

// The whole range must be in the cache. With 50 bytes cached from 100, position 140 allows a count
// of 10 but not 11.
static bool cached(const host_file& f, int64_t count) {
  return f.position >= f.cache_start &&
         f.position + count <= f.cache_start + static_cast<int64_t>(f.cache.size());
}

// Reads ahead from the position; raises when fewer than count bytes come.
static void fill_cache(host_file& f, int64_t count) {
  f.cache.resize(static_cast<size_t>(read_ahead));
  f.cache_start = f.position;
  place_descriptor(f);
  int64_t n = plat_file_read(f.fd, f.cache.data(), read_ahead);
  advance_descriptor(f, n);
  // Near the end of the file fewer bytes arrive than were asked for; that is an error only if they
  // do not cover count.
  f.cache.resize(static_cast<size_t>(std::max<int64_t>(n, 0)));
  if (!cached(f, count)) throw plat_io_error("host file: read failed");
}

void host_file_read(host_file& f, void* buffer, int64_t count) {
  auto* out = static_cast<char*>(buffer);
  if (count >= read_ahead) {
    read_direct(f, out, count);
  } else {
    if (!cached(f, count)) fill_cache(f, count);
    std::memcpy(out, f.cache.data() + (f.position - f.cache_start), static_cast<size_t>(count));
  }
  f.position += count;
}

void host_file_write(host_file& f, const void* buffer, int64_t count) {
  // The cache may overlap the bytes about to be written and would then serve old data.
  f.cache.clear();
  place_descriptor(f);
  int64_t n = plat_file_write(f.fd, buffer, count);
  advance_descriptor(f, n);
  // On failure position and size keep their values, although some bytes may have been written.
  if (n != count) throw plat_io_error("host file: write failed");
  f.position += count;
  f.size = std::max(f.size, f.position);
}

void host_file_seek(host_file& f, int64_t position) {
  if (position < 0) throw plat_io_error("host file: seek failed");
  f.position = position;
}

bool host_file_eof(const host_file& f) { return f.position >= f.size; }

void host_file_close(host_file* f) {
  // The result is held so that f is freed before the exception; the pointer is dead either way.
  bool closed = plat_file_close(f->fd);
  delete f;
  if (!closed) throw plat_io_error("host file: close failed");
}
