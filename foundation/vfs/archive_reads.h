// Reads of fixed-layout container files (zip archives, resource files, world
// files) through the file system: little-endian fields, and reads that are
// checked against the end the file's entry reports before anything is read or
// allocated, so that a short or lying file gives a plain failure instead of
// the host device's I/O error.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/text/byte_order.h"
#include "foundation/vfs/vfs_files.h"
#include "foundation/vfs/vfs_types.h"

// True when bytes [pos, pos + count) lie inside f (by vfs_size) and within
// what a vfile can position and read.
bool archive_holds(const vfile& f, uint64_t pos, uint64_t count);
// Reads count bytes at pos into buffer; false, with nothing read, unless
// archive_holds, and false when the device delivers fewer bytes.
bool archive_read_at(vfile& f, uint64_t pos, void* buffer, uint64_t count);

// The start of every container mount: opens the existing file at path for
// reading into f and lets parse (a callable taking no arguments and answering
// bool) read it. False when the file is missing, does not open or parse
// answers false; f is closed again then, and when parse raises (the exception
// passes on).
template <class Parse>
bool archive_open_parsed(vfile& f, const std::string& path, Parse parse) {
  if (!vfs_exists(path) || vfs_open(f, path, vfs_mode_read) != vfs_ok) return false;
  bool ok = false;
  try {
    ok = parse();
  } catch (...) {
    vfs_close(f);
    throw;
  }
  if (!ok) vfs_close(f);
  return ok;
}
