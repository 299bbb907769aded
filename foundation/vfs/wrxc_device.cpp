/*
 * Splits one world file into five virtual files. Mounting reads the head, works out where each
 * part lies and records all five sizes, so listing and testing need no further reads. Opening a
 * file builds its bytes if they are missing and gives out a handle that points at them, so several
 * handles share one copy. The world file stays open for these late reads, and handles must be
 * closed before the unmount that frees the bytes.
 */
#include "foundation/vfs/wrxc_device.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/vfs/archive_reads.h"
#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_files.h"

// The five presented files, in listing order.
constexpr int wrxc_map_cfg = 0;
constexpr int wrxc_map_dat = 1;
constexpr int wrxc_pass_dat = 2;
constexpr int wrxc_blocks_dat = 3;
constexpr int wrxc_minimap_bmp = 4;
constexpr int wrxc_file_count = 5;
// The order must match the index constants above, since a name's position here selects its entry
// in wftyp's files.
constexpr std::string_view wrxc_names[wrxc_file_count] = {"map.cfg", "map.dat", "pass.dat", "blocks.dat",
                                                          "minimap.bmp"};

constexpr uint64_t world_head_size = 9;  // magic, version, 0, w, h
constexpr uint64_t tile_bytes = 64 * 64;
constexpr uint64_t palette_bytes = 256 * 3;
// The bitmap's file header and its info header; the colour table follows them.
constexpr uint32_t bmp_headers_size = 14 + 40;
constexpr uint32_t bmp_pixels_offset = bmp_headers_size + 256 * 4;  // 1,078
constexpr uint32_t bmp_size_field = 5174;  // the same in every minimap, whatever its real size

// size is known from the mount on, while bytes stays empty until made is set. After that bytes
// must not be replaced, as open handles point to it.
struct wrxc_data {
  std::vector<uint8_t> bytes;
  uint32_t size = 0;
  bool made = false;
};

// One mounted world: the instance handle.
struct wftyp {
  std::string source;
  vfile file;        // open from mount to unmount
  uint8_t kind = 0;  // 0 "WRL" or "DMO", 1 "WRX"
  // Width and height in cells, and the number of tiles.
  uint16_t w = 0, h = 0, t = 0;
  uint64_t tiles_pos = 0;
  uint64_t end_pos = 0;  // after the passability bytes
  wrxc_data files[wrxc_file_count];
  uint8_t palette[palette_bytes] = {};
};

// One open file: the file handle.
struct wrxc_open_file {
  int which = -1;
  uint32_t position = 0;
  uint32_t size = 0;
  const std::vector<uint8_t>* data = nullptr;  // owned by the wftyp
};

// The match is exact and relies on paths arriving in lower case; a trailing '/' makes it fail.
static int file_index(std::string_view name) {
  for (int i = 0; i < wrxc_file_count; i++)
    if (wrxc_names[i] == name) return i;
  return -1;
}

// Rounds up to a multiple of 4: a width of 5 gives 8, a width of 8 stays 8.
static uint32_t minimap_stride(uint16_t w) { return (uint32_t(w) + 3) & ~3u; }

// The names in the text must stay equal to those in wrxc_names, or a reader following them would
// not find the files. No terminator is stored.
static std::vector<uint8_t> map_cfg_text(uint16_t w, uint16_t h) {
  const std::string text =
      "sizex=" + std::to_string(w) + "\r\nsizey=" + std::to_string(h) +
      "\r\nmap=map.dat\r\nblocks=blocks.dat\r\npassage=pass.dat\r\nminimap=minimap.bmp\r\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Reads the head and the layout; false for a refused head or a file shorter
// than its layout.
static bool read_layout(wftyp& wf) {
  uint8_t head[world_head_size];
  if (!archive_read_at(wf.file, 0, head, sizeof head)) return false;
  const std::string_view magic(reinterpret_cast<const char*>(head), 3);
  if ((magic != "WRL" && magic != "DMO" && magic != "WRX") || head[3] != 1 || head[4] != 0) return false;
  wf.kind = magic == "WRX" ? 1 : 0;
  wf.w = le16(head + 5);
  wf.h = le16(head + 7);
  // Widened before multiplying, because two 16-bit values are multiplied as int and 65,535 squared
  // does not fit.
  const uint64_t cells = uint64_t(wf.w) * wf.h;
  uint8_t count[2];
  if (!archive_read_at(wf.file, world_head_size + 3 * cells, count, sizeof count)) return false;
  wf.t = le16(count);
  wf.tiles_pos = world_head_size + 3 * cells + sizeof count;
  const uint64_t palette_pos = wf.tiles_pos + tile_bytes * wf.t;
  wf.end_pos = palette_pos + palette_bytes + wf.t;
  wrxc_data& pass = wf.files[wrxc_pass_dat];
  pass.bytes.resize(wf.t);
  // The last of these bytes ends at end_pos, so success shows that the file is long enough for the
  // tiles before them too, which are not read here.
  if (!archive_read_at(wf.file, palette_pos, wf.palette, palette_bytes) ||
      !archive_read_at(wf.file, palette_pos + palette_bytes, pass.bytes.data(), wf.t))
    return false;
  pass.size = wf.t;
  pass.made = true;
  wrxc_data& cfg = wf.files[wrxc_map_cfg];
  cfg.bytes = map_cfg_text(wf.w, wf.h);
  cfg.size = uint32_t(cfg.bytes.size());
  cfg.made = true;
  // Only sizes are set for these three. With 112 by 112 cells map.dat has 25,088 bytes and the
  // minimap 1,078 + 112 * 112 = 13,622.
  wf.files[wrxc_map_dat].size = uint32_t(2 * cells);
  wf.files[wrxc_blocks_dat].size = uint32_t(tile_bytes * wf.t);
  wf.files[wrxc_minimap_bmp].size = bmp_pixels_offset + uint32_t(wf.h) * minimap_stride(wf.w);
  return true;
}

// An 8-bit bitmap of the minimap: bottom row first, rows padded to 4 bytes,
// the colour table from the world's palette.
static bool make_minimap(wftyp& wf, std::vector<uint8_t>& out) {
  const uint32_t stride = minimap_stride(wf.w);
  std::vector<uint8_t> cells(size_t(wf.w) * wf.h);
  if (!archive_read_at(wf.file, world_head_size, cells.data(), cells.size())) return false;
  // Zero filling supplies the header fields not written below, the fourth byte of each colour and
  // the row padding.
  out.assign(bmp_pixels_offset + size_t(stride) * wf.h, 0);
  uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  put_le32(p + 2, bmp_size_field);
  put_le32(p + 10, bmp_pixels_offset);
  put_le32(p + 14, 40);
  put_le32(p + 18, wf.w);
  put_le32(p + 22, wf.h);
  // One plane, then 8 bits per pixel, so each cell byte is an index into the colour table.
  put_le16(p + 26, 1);
  put_le16(p + 28, 8);
  put_le32(p + 34, stride * wf.h);
  for (int i = 0; i < 256; i++) {
    // The world stores red, green, blue; a bitmap's colour table wants blue, green, red and a
    // spare byte.
    p[bmp_headers_size + 4 * i] = wf.palette[3 * i + 2];
    p[bmp_headers_size + 4 * i + 1] = wf.palette[3 * i + 1];
    p[bmp_headers_size + 4 * i + 2] = wf.palette[3 * i];
  }
  // Flips the rows: with a height of 3, world row 0 goes to bitmap row 2. A zero width has nothing
  // to copy and is skipped.
  for (uint32_t y = 0; y < wf.h; y++)
    if (wf.w)
      std::memcpy(p + bmp_pixels_offset + size_t(stride) * (wf.h - 1 - y), cells.data() + size_t(y) * wf.w,
                  wf.w);
  return true;
}

// Makes a file on its first open; false when the world file no longer holds it.
static bool make_file(wftyp& wf, int which) {
  wrxc_data& d = wf.files[which];
  if (d.made) return true;
  // make_minimap sizes its own output; the other files are read straight into a buffer of their
  // final size.
  std::vector<uint8_t> bytes(which == wrxc_minimap_bmp ? 0 : d.size);
  const uint64_t cells = uint64_t(wf.w) * wf.h;
  // The map bytes come right after the minimap cells. The last branch can only be blocks.dat,
  // since map.cfg and pass.dat were made at mount.
  const bool ok = which == wrxc_minimap_bmp ? make_minimap(wf, bytes)
                  : which == wrxc_map_dat
                      ? archive_read_at(wf.file, world_head_size + cells, bytes.data(), d.size)
                      : archive_read_at(wf.file, wf.tiles_pos, bytes.data(), d.size);
  if (!ok) return false;
  // Stored only after success, so a failed read leaves the file unmade and the next open tries
  // again.
  d.bytes = std::move(bytes);
  d.made = true;
  return true;
}

static int32_t wrxc_list(vfs_handle h, int32_t op, const std::string&, findrec*& state, uint8_t* buffer,
                         int32_t size) {
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  state = nullptr;
  const wftyp* wf = static_cast<wftyp*>(h);
  if (!wf) return vfs_ok;
  avdirtyp entries;
  // The path is ignored, so every listing shows the same five files.
  for (int i = 0; i < wrxc_file_count; i++)
    entries.push_back(vdirtyp{std::string(wrxc_names[i]), vfs_flag_file, wf->files[i].size, 0, {}});
  state = vfs_listing_state(std::move(entries));
  return vfs_ok;
}

// The empty path is the mount folder itself. The world file is not touched, so a later open can
// still fail.
static int32_t wrxc_stat(vfs_handle, const std::string& path) {
  return path.empty() || file_index(path) >= 0 ? vfs_ok : vfs_failed;
}

static int32_t wrxc_open(vfs_handle h, const std::string& path, int32_t mode, vdirtyp& entry,
                         vfs_handle& file) {
  file = nullptr;
  if (mode != vfs_mode_read) return vfs_read_only;
  wftyp* wf = static_cast<wftyp*>(h);
  const int which = file_index(path);
  if (!wf || which < 0 || !make_file(*wf, which)) return vfs_failed;
  const wrxc_data& d = wf->files[which];
  entry.name = path;
  entry.flags = vfs_flag_file;
  entry.size = d.size;
  // The handle borrows the bytes and has its own position, so two opens of one file read
  // independently.
  file = new wrxc_open_file{which, 0, d.size, &d.bytes};
  return vfs_ok;
}

static int32_t wrxc_close(vfs_handle, vfs_handle& file) {
  delete static_cast<wrxc_open_file*>(file);
  file = nullptr;
  return 1;
}

static int32_t wrxc_read(vfs_handle, vfs_handle& file, void* buffer, int32_t count) {
  wrxc_open_file* f = static_cast<wrxc_open_file*>(file);
  // All or nothing: at position 8 of a 10-byte file a count of 2 is served, while 3 gives 0 and
  // leaves the position alone. The 64-bit sum cannot wrap.
  if (!f || count <= 0 || uint64_t(f->position) + uint64_t(count) > f->size) return 0;
  std::memcpy(buffer, f->data->data() + f->position, size_t(count));
  f->position += uint32_t(count);
  return count;
}

static int32_t wrxc_write(vfs_handle, vfs_handle&, const void*, int32_t) { return 0; }
// Seeking is refused, so a handle reads forward from 0 and must be reopened to start again.
static int32_t wrxc_seek(vfs_handle, vfs_handle&, int32_t) { return 0; }

static int32_t wrxc_eof(vfs_handle, vfs_handle& file) {
  const wrxc_open_file* f = static_cast<wrxc_open_file*>(file);
  // A null handle counts as ended, so a loop that reads until the end stops.
  return !f || f->position >= f->size;
}

static int32_t wrxc_mkdir(vfs_handle, const std::string&) { return 0; }

static int32_t wrxc_mount(const std::string& source, vfs_handle& handle) {
  handle = nullptr;
  auto wf = std::make_unique<wftyp>();
  wf->source = source;
  // The layout check runs as part of opening, so a refused world fails the mount and wf is freed
  // on return.
  if (!archive_open_parsed(wf->file, source, [&] { return read_layout(*wf); })) return 0;
  handle = wf.release();
  return 1;
}

static int32_t wrxc_unmount(vfs_handle& handle) {
  wftyp* wf = static_cast<wftyp*>(handle);
  // The file record lives inside wf, so it must be closed before the delete.
  if (wf) vfs_close(wf->file);
  delete wf;
  handle = nullptr;
  return 1;
}

// With readlink empty, vfs_read_link answers vfs_no_op for this device.
fstyp fs_wrxc = {
    .flag = 0,
    .name = "wrxc",
    .list = wrxc_list,
    .readlink = nullptr,
    .stat = wrxc_stat,
    .open = wrxc_open,
    .close = wrxc_close,
    .read = wrxc_read,
    .write = wrxc_write,
    .seek = wrxc_seek,
    .eof = wrxc_eof,
    .mkdir = wrxc_mkdir,
    .reserved = nullptr,
    .mount = wrxc_mount,
    .unmount = wrxc_unmount,
};
