/*
 * Maps paths to mounted devices through one process-wide table and one table per thread. A device
 * is registered first, a mount then binds a folder to it, and resolution climbs from a path
 * towards the root until a mount covers it, leaving the rest of the path for the device. Mount
 * records are allocated one by one, so pointers to them stay good while their table grows. vfs_sem
 * covers searching and changing the mounts, tree_sem only the map of thread tables.
 */
#include "foundation/vfs/vfs_tables.h"

#include <cstring>
#include <map>

#include "foundation/text/semaphores.h"
#include "foundation/vfs/vfs_paths.h"

// Longest remainder that resolution gives out; a longer one is cut to this length.
constexpr size_t remainder_max = 10000;

static plat_semaphore* vfs_sem = semaphore_create();
// Guards the map of thread tables, which two threads may grow at once.
static plat_semaphore* tree_sem = semaphore_create();

static procinfo global_procinfo;
static std::map<uint32_t, std::unique_ptr<procinfo>> procinfo_tree;

procinfo* vfs_procinfo(bool global) {
  if (global) return &global_procinfo;
  uint32_t id = current_thread_id();
  semaphore_wait(tree_sem);
  // An unseen thread id gets an empty slot here, so null means first use. The table sits behind
  // its own pointer, so p stays valid when other threads add theirs.
  std::unique_ptr<procinfo>& slot = procinfo_tree[id];
  if (!slot) {
    slot = std::make_unique<procinfo>();
    slot->thread_id = id;
  }
  procinfo* p = slot.get();
  semaphore_release(tree_sem);
  return p;
}

static pmptyp mount_at(const procinfo& t, const std::string& mount_point) {
  for (const auto& m : t.mounts)
    if (m && m->mount_point == mount_point) return m.get();
  return nullptr;
}

// One level of resolution in one table: the mount named by path + "/" first
// (empty remainder), then the one at dir.
static bool resolve_level(const procinfo& t, const std::string& path, const std::string& dir,
                          pmptyp& mount, std::string& remainder) {
  // Without this test "/a/b" would miss a mount at "/a/b/" and go to one at "/a/" with the
  // remainder "b".
  if (pmptyp m = mount_at(t, path + "/")) {
    mount = m;
    remainder.clear();
    return true;
  }
  if (pmptyp m = mount_at(t, dir)) {
    mount = m;
    // dir is a prefix of path: "/a/b/c.txt" with a mount at "/a/" leaves "b/c.txt".
    remainder = path.substr(dir.size(), remainder_max);
    return true;
  }
  return false;
}

bool vfs_resolve(const std::string& path, pmptyp& mount, std::string& remainder) {
  mount = nullptr;
  remainder.clear();
  const procinfo& mine = *vfs_procinfo(false);
  std::string dir = !path.empty() && path.back() == '/' ? path : vfs_parent_dir(path);
  // For "/a/b/c" the levels are "/a/b/", "/a/" and "/"; the parent of "/" is empty, which ends the
  // walk. A path without '/' starts with an empty dir and finds nothing.
  while (!dir.empty() && dir != "//") {
    if (resolve_level(mine, path, dir, mount, remainder)) return true;
    if (resolve_level(global_procinfo, path, dir, mount, remainder)) return true;
    dir = vfs_parent_dir(dir);
  }
  return false;
}

bool vfs_resolve_locked(const std::string& path, pmptyp& mount, std::string& remainder) {
  semaphore_wait(vfs_sem);
  bool found = vfs_resolve(path, mount, remainder);
  semaphore_release(vfs_sem);
  return found;
}

// The comparison is exact, so dir must be lower case and end in '/': a mount at "/a/b/" is listed
// under "/a/".
std::vector<const mptyp*> vfs_child_mounts(const std::string& dir) {
  std::vector<const mptyp*> out;
  semaphore_wait(vfs_sem);
  for (const procinfo* t : {vfs_procinfo(false), &global_procinfo})
    for (const auto& m : t->mounts)
      if (m && m->parent == dir) out.push_back(m.get());
  semaphore_release(vfs_sem);
  return out;
}

int32_t vfs_read_link(const mptyp& mount, const std::string& remainder, std::string& target) {
  target.clear();
  if (!mount.device->readlink) return vfs_no_op;
  char buf[vfs_link_room] = {};
  int32_t s = mount.device->readlink(mount.handle, remainder, buf, vfs_link_room);
  // The bounded length keeps the copy inside buf even when the device writes no terminator.
  if (s == vfs_ok) target.assign(buf, strnlen(buf, vfs_link_room));
  return s;
}

static pfstyp device_named(const procinfo& t, const std::string& name) {
  for (const auto& d : t.devices)
    if (d && d->name == name) return d.get();
  return nullptr;
}

// Puts an item into the first empty slot or a new one at the end; its index.
template <class T>
static int32_t take_slot(std::vector<std::unique_ptr<T>>& slots, std::unique_ptr<T> item) {
  for (size_t i = 0; i < slots.size(); ++i)
    if (!slots[i]) {
      slots[i] = std::move(item);
      return static_cast<int32_t>(i);
    }
  slots.push_back(std::move(item));
  return static_cast<int32_t>(slots.size() - 1);
}

bool vfs_register_device(fstyp device, bool global) {
  try {
    procinfo* t = vfs_procinfo(global);
    // Only the chosen table is searched, so a thread may register its own device under a name the
    // process-wide table also has; its own mounts then find that one first.
    if (device_named(*t, device.name)) return false;
    take_slot(t->devices, std::make_unique<fstyp>(std::move(device)));
    t->device_count = static_cast<int32_t>(t->devices.size());
    return true;
  } catch (...) {
    return false;
  }
}

// The device for a mount, or null when it is unknown, lacks mount, or the
// mount point is taken. The caller holds vfs_sem.
static pfstyp mountable_device(const procinfo& t, const std::string& mount_point,
                               const std::string& device_name) {
  pfstyp d = device_named(t, device_name);
  // For a process-wide mount t is already the global table, so a device registered only for a
  // thread is not found.
  if (!d) d = device_named(global_procinfo, device_name);
  if (!d || !d->mount) return nullptr;
  if (mount_at(t, mount_point) || mount_at(global_procinfo, mount_point)) return nullptr;
  return d;
}

static bool mount_unguarded(const std::string& source, const std::string& mount_point,
                            const std::string& device_name, bool global) {
  procinfo* t = vfs_procinfo(global);
  std::string src = vfs_trim(source);
  std::string mp = vfs_lower(vfs_trim(mount_point));
  if (!t || mp.empty()) return false;
  if (mp.back() != '/') mp += '/';
  semaphore_wait(vfs_sem);
  pfstyp device = mountable_device(*t, mp, device_name);
  // Released before the device's mount runs, because a device may open its source through this
  // same file system, and resolving that path can need the lock.
  semaphore_release(vfs_sem);
  vfs_handle h = nullptr;
  if (!device || !device->mount(src, h)) return false;
  auto m = std::make_unique<mptyp>();
  m->mount_point = mp;
  m->parent = vfs_parent_dir(mp);
  m->source = src;
  m->device_name = device_name;
  m->name = vfs_base_name(mp);
  m->handle = h;
  m->device = device;
  // Taken before the move, which leaves m empty.
  pmptyp raw = m.get();
  semaphore_wait(vfs_sem);
  raw->slot = take_slot(t->mounts, std::move(m));
  t->mount_count = static_cast<int32_t>(t->mounts.size());
  semaphore_release(vfs_sem);
  return true;
}

bool vfs_mount(const std::string& source, const std::string& mount_point, const std::string& device_name,
               bool global) {
  try {
    return mount_unguarded(source, mount_point, device_name, global);
  } catch (...) {
    return false;
  }
}

// Later mounts may read through earlier ones (an archive inside a folder),
// so a table is unmounted from its last slot back.
static void unmount_all(procinfo& t) {
  for (auto it = t.mounts.rbegin(); it != t.mounts.rend(); ++it) {
    // The slot is emptied first, but the record lives to the end of this pass, so the device still
    // has its handle to unmount.
    std::unique_ptr<mptyp> m = std::move(*it);
    if (m && m->device->unmount) m->device->unmount(m->handle);
  }
  t.mounts.clear();
  t.mount_count = 0;
}

void vfs_shutdown() {
  unmount_all(global_procinfo);
  semaphore_wait(tree_sem);
  // The map is taken over under the lock and unmounted after it, so no device operation runs while
  // tree_sem is held.
  std::map<uint32_t, std::unique_ptr<procinfo>> tables = std::move(procinfo_tree);
  procinfo_tree.clear();
  semaphore_release(tree_sem);
  for (auto& [id, t] : tables) unmount_all(*t);
  // Process-wide devices go last because mounts in the thread tables may point to their
  // descriptors.
  global_procinfo.devices.clear();
  global_procinfo.device_count = 0;
}
