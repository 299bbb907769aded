#include "foundation/vfs/zip_device.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/text/crc32.h"
#include "foundation/vfs/archive_reads.h"
#include "foundation/vfs/inflate_raw.h"
#include "foundation/vfs/vfs_entry_buffer.h"
#include "foundation/vfs/vfs_files.h"

constexpr uint32_t zip_local_signature = 0x04034B50;
constexpr uint32_t zip_local_header_size = 30;
constexpr uint16_t zip_method_stored = 0;
constexpr uint16_t zip_method_deflated = 8;
// DEFLATE spends at least two bits (a length and a distance code) on 258
// bytes, so one input byte gives at most 1,032 bytes.
constexpr uint64_t deflate_max_expansion = 1032;
constexpr uint16_t zip_dir_flags = vfs_flag_file | vfs_flag_dir;

// The local file header as stored (little-endian, 30 bytes).
struct zip_local_header {
  uint32_t signature = 0;
  uint16_t version = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t time = 0;
  uint16_t date = 0;
  uint32_t crc32 = 0;
  uint32_t compressed_size = 0;
  uint32_t uncompressed_size = 0;
  uint16_t name_length = 0;
  uint16_t extra_length = 0;
};

// One entry of the archive's tree; the root has an empty name.
struct tree_node {
  zip_local_header header;
  std::string name;         // last path component only
  int64_t header_pos = -1;  // -1 for the root
  int64_t data_pos = 0;
  uint8_t is_dir = 0;
  std::vector<std::unique_ptr<tree_node>> children;  // in archive order
};

tree_node folder_root() {
  tree_node root;
  root.is_dir = 1;
  return root;
}

// One mounted archive: the instance handle.
struct zipdev {
  uint8_t mounted = 0;
  vfile archive;  // open from mount to unmount
  tree_node root = folder_root();
};

// One open entry: the file handle.
struct zip_handle {
  uint8_t open = 0;
  zipdev* dev = nullptr;
  const tree_node* node = nullptr;
  std::vector<uint8_t> data;  // the whole entry
  uint32_t size = 0;          // the header's uncompressed size
  uint32_t position = 0;
};

static zip_local_header parse_local_header(const uint8_t* p) {
  zip_local_header h;
  h.signature = le32(p);
  h.version = le16(p + 4);
  h.flags = le16(p + 6);
  h.method = le16(p + 8);
  h.time = le16(p + 10);
  h.date = le16(p + 12);
  h.crc32 = le32(p + 14);
  h.compressed_size = le32(p + 18);
  h.uncompressed_size = le32(p + 22);
  h.name_length = le16(p + 26);
  h.extra_length = le16(p + 28);
  return h;
}

// Splits a path at its last '/', a trailing '/' dropped first: the folder part
// (empty at the top) and the name.
static void split_path(std::string_view path, std::string_view& dir, std::string_view& name) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const size_t cut = path.rfind('/');
  dir = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
  name = cut == std::string_view::npos ? path : path.substr(cut + 1);
}

static tree_node* child_named(tree_node& node, std::string_view name) {
  for (const std::unique_ptr<tree_node>& c : node.children)
    if (c->name == name) return c.get();
  return nullptr;
}

// The node that the folder path dir names below node; null when absent.
static tree_node* walk(tree_node* node, std::string_view dir) {
  while (node && !dir.empty()) {
    const size_t cut = dir.find('/');
    node = child_named(*node, dir.substr(0, cut));
    dir = cut == std::string_view::npos ? std::string_view() : dir.substr(cut + 1);
  }
  return node;
}

// The node a remainder path names (the root for the empty path); null when
// it is not in the tree.
static tree_node* find_node(tree_node& root, std::string_view path) {
  if (path.empty()) return &root;
  std::string_view dir, name;
  split_path(path, dir, name);
  tree_node* parent = walk(&root, dir);
  return parent ? child_named(*parent, name) : nullptr;
}

static void trim_children(tree_node& node) {
  node.children.shrink_to_fit();
  for (const std::unique_ptr<tree_node>& c : node.children) trim_children(*c);
}

// Scans the local headers from the archive's start until something else (or
// the end) comes; entries whose folder is not in the tree yet are dropped.
static void build_tree(zipdev& z) {
  uint64_t pos = 0;
  uint8_t raw[zip_local_header_size];
  while (archive_read_at(z.archive, pos, raw, sizeof raw)) {
    auto node = std::make_unique<tree_node>();
    node->header = parse_local_header(raw);
    const zip_local_header& h = node->header;
    if (h.signature != zip_local_signature) break;
    std::string stored(h.name_length, '\0');
    if (!archive_read_at(z.archive, pos + sizeof raw, stored.data(), stored.size())) break;
    node->header_pos = int64_t(pos);
    node->data_pos = int64_t(pos + sizeof raw + h.name_length + h.extra_length);
    node->is_dir = h.method == zip_method_stored && h.compressed_size == 0;
    pos = uint64_t(node->data_pos) + h.compressed_size;
    std::string_view dir, name;
    split_path(stored, dir, name);
    node->name = name;
    if (tree_node* parent = walk(&z.root, dir)) parent->children.push_back(std::move(node));
  }
  trim_children(z.root);
}

// The entry's bytes: false for sizes its data cannot give, data outside the
// archive, a decoding error or a CRC mismatch.
static bool read_entry(zipdev& z, const tree_node& node, std::vector<uint8_t>& data) {
  const zip_local_header& h = node.header;
  if (h.method == zip_method_stored && h.compressed_size != h.uncompressed_size) return false;
  if (uint64_t(h.uncompressed_size) > uint64_t(h.compressed_size) * deflate_max_expansion) return false;
  if (!archive_holds(z.archive, uint64_t(node.data_pos), h.compressed_size)) return false;
  std::vector<uint8_t> packed(h.compressed_size);
  if (!archive_read_at(z.archive, uint64_t(node.data_pos), packed.data(), packed.size())) return false;
  if (h.method == zip_method_stored) {
    data = std::move(packed);
    return true;
  }
  data.assign(h.uncompressed_size, 0);
  uint8_t no_room = 0;  // an empty entry still gets a buffer, so that any output overflows it
  size_t produced = 0, consumed = 0;
  const int r = inflate_raw(packed.data(), packed.size(), data.empty() ? &no_room : data.data(), data.size(),
                            &produced, &consumed);
  return r == inflate_ok && calc_crc32(data.data(), static_cast<int64_t>(produced)) == h.crc32;
}

static zipdev* mounted_dev(vfs_handle h) {
  zipdev* z = static_cast<zipdev*>(h);
  return z && z->mounted ? z : nullptr;
}

static int32_t zip_list(vfs_handle h, int32_t op, const std::string& path, findrec*& state, uint8_t* buffer,
                        int32_t size) {
  if (op != 0) return vfs_list_protocol(op, state, buffer, size);
  state = nullptr;
  zipdev* z = mounted_dev(h);
  const tree_node* dir = z ? find_node(z->root, path) : nullptr;
  if (!dir) return vfs_ok;
  avdirtyp entries;
  for (const std::unique_ptr<tree_node>& c : dir->children)
    entries.push_back(
        vdirtyp{c->name, c->is_dir ? zip_dir_flags : vfs_flag_file, c->header.uncompressed_size, 0, {}});
  state = vfs_listing_state(std::move(entries));
  return vfs_ok;
}

static int32_t zip_stat(vfs_handle h, const std::string& path) {
  zipdev* z = mounted_dev(h);
  return z && find_node(z->root, path) ? vfs_ok : vfs_failed;
}

static int32_t zip_open(vfs_handle h, const std::string& path, int32_t mode, vdirtyp& entry,
                        vfs_handle& file) {
  file = nullptr;
  if (mode != vfs_mode_read) return vfs_read_only;
  zipdev* z = mounted_dev(h);
  const tree_node* node = z ? find_node(z->root, path) : nullptr;
  if (!node) return vfs_not_found;
  const zip_local_header& hd = node->header;
  if (hd.method != zip_method_stored && hd.method != zip_method_deflated) return vfs_failed;
  std::vector<uint8_t> data;
  if (!read_entry(*z, *node, data)) return vfs_failed;
  entry.name = node->name;
  entry.flags = node->is_dir ? zip_dir_flags : vfs_flag_file;
  entry.size = hd.uncompressed_size;
  file = new zip_handle{1, z, node, std::move(data), hd.uncompressed_size, 0};
  return vfs_ok;
}

static int32_t zip_close(vfs_handle, vfs_handle& file) {
  zip_handle* f = static_cast<zip_handle*>(file);
  if (!f) return 0;
  delete f;
  file = nullptr;
  return 1;
}

static int32_t zip_read(vfs_handle, vfs_handle& file, void* buffer, int32_t count) {
  zip_handle* f = static_cast<zip_handle*>(file);
  if (!f || !f->open || count <= 0 || uint64_t(f->position) + uint64_t(count) > f->size) return 0;
  std::memcpy(buffer, f->data.data() + f->position, size_t(count));
  f->position += uint32_t(count);
  return count;
}

static int32_t zip_write(vfs_handle, vfs_handle&, const void*, int32_t) { return 0; }

static int32_t zip_seek(vfs_handle, vfs_handle& file, int32_t position) {
  zip_handle* f = static_cast<zip_handle*>(file);
  if (!f || !f->open) return 0;
  f->position = uint32_t(position);
  return 1;
}

static int32_t zip_eof(vfs_handle, vfs_handle& file) {
  const zip_handle* f = static_cast<zip_handle*>(file);
  return !(f && f->open && f->position < f->size);
}

static int32_t zip_mkdir(vfs_handle, const std::string&) { return 0; }

static int32_t zip_mount(const std::string& source, vfs_handle& handle) {
  handle = nullptr;
  auto z = std::make_unique<zipdev>();
  // Any archive gives a tree, an empty one at the least.
  const auto parse = [&] {
    build_tree(*z);
    return true;
  };
  if (!archive_open_parsed(z->archive, source, parse)) return 0;
  z->mounted = 1;
  handle = z.release();
  return 1;
}

static int32_t zip_unmount(vfs_handle& handle) {
  zipdev* z = static_cast<zipdev*>(handle);
  if (!z) return 0;
  vfs_close(z->archive);
  delete z;
  handle = nullptr;
  return 1;
}

fstyp fs_zip = {
    .flag = 0,
    .name = "zip",
    .list = zip_list,
    .readlink = nullptr,
    .stat = zip_stat,
    .open = zip_open,
    .close = zip_close,
    .read = zip_read,
    .write = zip_write,
    .seek = zip_seek,
    .eof = zip_eof,
    .mkdir = zip_mkdir,
    .reserved = nullptr,
    .mount = zip_mount,
    .unmount = zip_unmount,
};
