/*
 * Builds a tree of nodes in memory and flattens it into one archive string. The three add
 * functions go through add_node, which walks the path and makes the folders it needs. vemo_pack
 * then writes the header, lets pack_dir append contents and records depth first, and overwrites
 * the header once the root's block is known. Positions are block numbers counted from the start of
 * the string, so the header must come first and the rest is only appended.
 */
#include "foundation/vfs/vemo_writer.h"

#include <cstring>

#include "foundation/vfs/vfs_types.h"

// Copies v's bytes in the machine's own order. The type passed in fixes the width of the field,
// which is why callers cast lengths.
template <class T>
static void put(std::string& out, T v) {
  char b[sizeof v];
  std::memcpy(b, &v, sizeof v);
  out.append(b, sizeof v);
}

void vemo_put_header(std::string& out, const vemo_header& h) {
  put(out, h.magic);
  put(out, h.version);
  put(out, h.spare_byte1);
  put(out, h.spare_byte2);
  put(out, h.block_size);
  put(out, h.root);
  put(out, h.spare1);
  put(out, h.spare2);
  // The length takes a single byte, so the name must be cut to fit beforehand, as vemo_pack does.
  put(out, static_cast<uint8_t>(h.name.size()));
  out += h.name;
}

void vemo_put_record(std::string& out, const dirtyp& r) {
  put(out, static_cast<uint8_t>(r.name.size()));
  out += r.name;
  put(out, r.flags);
  put(out, r.position);
  put(out, r.size);
  put(out, r.time);
  put(out, static_cast<uint16_t>(r.link.size()));
  out += r.link;
}

vemo_node vemo_tree() { return vemo_node{"", vfs_flag_dir, {}, {}, {}}; }

static vemo_node* child_named(vemo_node& dir, const std::string& name) {
  for (vemo_node& c : dir.children)
    if (c.name == name) return &c;
  return nullptr;
}

// Adds node at path, making folders on the way.
static bool add_node(vemo_node& root, const std::string& path, vemo_node node) {
  vemo_node* dir = &root;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    std::string c = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // This also refuses a leading, doubled or trailing '/', since each gives an empty component.
    if (c.empty() || c.size() > vemo_name_max) return false;
    vemo_node* next = child_named(*dir, c);
    if (slash == std::string::npos) {
      if (next) return false;
      node.name = c;
      dir->children.push_back(std::move(node));
      return true;
    }
    // Growing dir's children may move them, but dir itself lies in its parent's vector, so the
    // pointers in use stay good.
    if (!next) next = &dir->children.emplace_back(vemo_node{c, vfs_flag_dir, {}, {}, {}});
    if (next->flags != vfs_flag_dir) return false;
    dir = next;
    start = slash + 1;
  }
}

bool vemo_add_file(vemo_node& root, const std::string& path, std::string data) {
  return add_node(root, path, vemo_node{"", vfs_flag_file, std::move(data), {}, {}});
}

bool vemo_add_dir(vemo_node& root, const std::string& path) { return add_node(root, path, vemo_tree()); }

bool vemo_add_link(vemo_node& root, const std::string& path, std::string target) {
  if (target.size() > vemo_link_max) return false;
  return add_node(root, path, vemo_node{"", vfs_flag_link, {}, std::move(target), {}});
}

// Pads the archive to the next block; that block's position.
static uint64_t align(std::string& out, uint32_t block) {
  // With 37 bytes and a block of 16, rem is 5, 11 zeros are added and the answer is 48 / 16 = 3.
  size_t rem = out.size() % block;
  if (rem) out.append(block - rem, '\0');
  return out.size() / block;
}

// Packs a folder's contents, then its records; the records' block.
static uint64_t pack_dir(std::string& out, const vemo_node& dir, uint32_t block) {
  arrdirtyp recs;
  for (const vemo_node& c : dir.children) {
    dirtyp r{c.name, c.flags, 0, 0, 0, c.link};
    if (c.flags == vfs_flag_dir) {
      // The sub-folder is packed before this folder's records, because its record must hold the
      // block where its own records landed.
      r.position = pack_dir(out, c, block);
    } else {
      // Links get a real block too: a record at block 0 cannot be walked through.
      r.position = align(out, block);
      out += c.data;
      r.size = c.data.size();
    }
    recs.push_back(std::move(r));
  }
  uint64_t at = align(out, block);
  for (const dirtyp& r : recs) vemo_put_record(out, r);
  // A zero where the next name length would stand closes the folder; add_node admits no empty
  // name, so no record of its nodes starts that way.
  out += '\0';
  return at;
}

std::string vemo_pack(const vemo_node& root, uint32_t block_size, const std::string& name) {
  vemo_header h;
  h.block_size = block_size;
  h.name = name.substr(0, vemo_name_max);
  std::string out;
  // This first header only reserves the space. The second has the same name and so the same
  // length, and replaces it byte for byte.
  vemo_put_header(out, h);
  h.root = pack_dir(out, root, block_size);
  std::string head;
  vemo_put_header(head, h);
  out.replace(0, head.size(), head);
  return out;
}
