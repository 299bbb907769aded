/*
 * Builds the list of maps from the files in two root folders and loads a listed map into the game
 * record. The list is a set of parallel arrays in sysrec, where one index means the same map in
 * each and only the entries below map_count are valid. GetMaps gathers the file listings first,
 * sizes the arrays for the largest possible result, fills them and then adds the texts. LoadMap
 * searches these arrays, so it finds nothing until GetMaps has run; it reads the map's
 * description, sets the size and then reads the tiles and terrain.
 */
#include "core/persist/map_list.h"

#include <array>
#include <vector>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/persist/data_paths.h"
#include "foundation/vfs/file_bytes.h"
#include "foundation/vfs/hostfs.h"
#include "foundation/text/cp1251.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr const char* tag = "LoadSav";
constexpr size_t path_text_max = 254;  // a 255-byte buffer with its zero

// One map form: its extension and whether it is read through a mount.
struct map_form {
  std::string_view ext;
  bool mounted;
};
// The order matters for maps of one name: within a root, GetMaps lists ".kvmap" before ".wrl"
// before ".cfg", and LoadMap takes the first match.
constexpr map_form map_forms[] = {{".kvmap", true}, {".wrl", true}, {".cfg", false}};

std::string maps_folder() { return kv_text(sysrec.maps_folder); }

// The runtime maps folder, then the add-on one.
std::array<std::string, 2> map_roots() {
  // A map in the first root comes before one of the same name in the second, whatever their forms.
  return {std::string(runtime_root) + maps_folder() + "/", std::string(addon_root) + maps_folder() + "/"};
}

// n is the number of files found, an upper bound for map_count, so add_map can write by index
// without growing the lists. assign also empties what an earlier run left.
void size_map_lists(size_t n) {
  for (auto* list : {&sysrec.map_names, &sysrec.map_folders, &sysrec.map_descriptions, &sysrec.map_texts})
    list->assign(n, std::string());
}

// Writes the entry at position map count; it counts only when its "map.cfg"
// exists, otherwise the next entry takes the position.
void add_map(const std::string& dir, const std::string& entry, const map_form& form) {
  const size_t i = static_cast<size_t>(sysrec.map_count);
  // The entry must end with the form's extension. "Hill.kvmap" gives the name "Hill", the folder
  // dir + "Hill.kvmapmnt/" and its "map.cfg"; "Hill.cfg" gives the same name, but dir itself as
  // folder and the file as description.
  const std::string name = entry.substr(0, entry.size() - form.ext.size());
  sysrec.map_names[i] = name;
  sysrec.map_folders[i] = form.mounted ? dir + entry + "mnt/" : dir;
  sysrec.map_descriptions[i] = form.mounted ? dir + entry + "mnt/map.cfg" : dir + entry;
  sysrec.map_texts[i].clear();
  if (vfs_exists(sysrec.map_descriptions[i])) ++sysrec.map_count;
}

// Gives the text file's text to the first listed map of its name without one.
void add_map_text(const std::string& dir, const std::string& entry) {
  // 4 is the length of ".txt", which the listing pattern guarantees.
  const std::string base = vfs_lower(entry.substr(0, entry.size() - 4));
  for (int32_t i = 0; i < sysrec.map_count; ++i)
    if (sysrec.map_texts[i].empty() && vfs_lower(sysrec.map_names[i]) == base) {
      // Once filled, this map is skipped, so a second text file of the same name goes to the next
      // map of that name. A file without a text in the current language leaves the map open for a
      // later file.
      ReadMapText(sysrec.map_texts[i], dir + entry);
      return;
    }
}

// The file named in a "map.cfg": in the map's folder, else in the add-on
// maps folder, else in the runtime maps folder.
std::string map_file(const std::string& folder, const std::string& file) {
  if (vfs_exists(folder + file)) return folder + file;
  const std::string addon = std::string(addon_root) + maps_folder() + "/" + file;
  if (vfs_exists(addon)) return addon;
  // The last choice is returned without a test, so a caller that needs the file must check that it
  // exists.
  return std::string(runtime_root) + maps_folder() + "/" + file;
}

// The result is false throughout, so that a caller can log the reason and fail in one return
// statement.
bool refuse(const std::string& map, const std::string& why) {
  WriteLog(tag, "Map " + map + " refused: " + why);
  return false;
}

struct map_description {
  // -1 means that the key was missing; it fails the lower bound in LoadMap just as a bad size
  // does.
  int32_t width = -1, height = -1;
  std::string map, passage, blocks, minimap;
};

map_description read_description(const std::string& path) {
  map_description d;
  for (const parserectyp& r : parse_file(path, 0, '=', true)) {
    if (r.key == "sizex") d.width = r.int_value;
    if (r.key == "sizey") d.height = r.int_value;
    if (r.key == "map") d.map = r.value;
    if (r.key == "passage") d.passage = r.value;
    if (r.key == "blocks") d.blocks = r.value;
    if (r.key == "minimap") d.minimap = r.value;
  }
  return d;
}

// Needs the new width and height in game already, as they give the number of cells. The tiles and
// terrain are replaced only after both files have been read, so a failure leaves the old ones in
// place.
bool load_map_files(const std::string& name, const std::string& folder, const map_description& d) {
  for (const std::string* f : {&d.map, &d.passage, &d.blocks, &d.minimap})
    if (!f->empty() && !safe_path_name(*f, tag, "map file " + name + ":")) return false;
  // Tiles and passage are required. The blocks and minimap files are optional here: their paths
  // are stored without a test that they exist.
  if (d.map.empty() || d.passage.empty()) return false;
  const std::string tiles_path = map_file(folder, d.map);
  const std::string passage_path = map_file(folder, d.passage);
  if (!vfs_exists(tiles_path) || !vfs_exists(passage_path)) return false;
  const size_t cells = static_cast<size_t>(game.map_width) * static_cast<size_t>(game.map_height);
  std::vector<uint8_t> tile_bytes, passage;
  // Each tile takes two bytes, so a map of 100 x 50 needs 10000.
  if (!file_read_bytes(tiles_path, cells * 2, tile_bytes) || tile_bytes.size() < cells * 2)
    return refuse(name, "its tile file is shorter than width x height tiles");
  if (!file_read_bytes(passage_path, file_bytes_all, passage) || passage.empty())
    return refuse(name, "its passage file is empty");
  game.tiles.assign(cells, 0);
  // The low byte comes first in the file: 0x34 0x12 gives 0x1234. Joining the bytes by hand keeps
  // this independent of the machine's byte order.
  for (size_t i = 0; i < cells; ++i)
    game.tiles[i] = static_cast<uint16_t>(tile_bytes[2 * i] | (tile_bytes[2 * i + 1] << 8));
  game.terrain = std::move(passage);
  sysrec.blocks_file = map_file(folder, d.blocks);
  sysrec.minimap_file = map_file(folder, d.minimap);
  // Only these copies are cut to the buffer length; the two fields above keep the full paths.
  sysrec.blocks_file_text = sysrec.blocks_file.substr(0, path_text_max);
  sysrec.minimap_file_text = sysrec.minimap_file.substr(0, path_text_max);
  return true;
}

// Step 5 of GetMaps, with the texts emptied first so that every map takes
// the text of the language now set.
void read_map_texts() {
  for (int32_t i = 0; i < sysrec.map_count; ++i) sysrec.map_texts[i].clear();
  for (const std::string& dir : map_roots())
    for (const vdirtyp& e : vfs_list(dir + "*.txt", vfs_kinds_all)) add_map_text(dir, e.name);
  // Copied here rather than with the other lists in GetMaps, because ReadMapTexts runs this step
  // alone.
  sysrec.map_text_texts = sysrec.map_texts;
}

}  // namespace

void ReadMapText(std::string& text, const std::string& path) {
  const std::string_view language = kv_view(sysrec.language);
  // Another language has no key, and the caller's text is left as it was.
  const char* key = language == "eng" ? "Text" : language == "rus" ? "Text-Rus" : nullptr;
  if (key == nullptr) return;
  for (const parserectyp& r : parse_file(path, 1, '=', true))
    if (r.key == key) {
      text = r.value;
      return;
    }
}

void ReadMapTexts() { kv_guard_void(tag, "ReadMapTexts", read_map_texts); }

void GetMaps() {
  kv_guard_void(tag, "GetMaps", [] {
    WriteLog("KVRInit", "Проверка карт"_cp);
    // Every form and the texts list the same map folders, which nothing
    // here changes.
    const hostfs_listing_memo listed_once;
    sysrec.map_count = 0;
    struct listing {
      std::string dir;
      const map_form* form;
      avdirtyp entries;
    };
    // The listings are kept so that the total is known before the arrays are sized. The form
    // pointers stay valid because map_forms is static.
    std::vector<listing> listings;
    size_t total = 0;
    for (const std::string& dir : map_roots())
      for (const map_form& form : map_forms) {
        listings.push_back({dir, &form, vfs_list(dir + "*" + std::string(form.ext), vfs_kinds_all)});
        total += listings.back().entries.size();
      }
    size_map_lists(total);
    // Keeps the order of the listings, on which the choice between maps of one name rests.
    for (const listing& l : listings)
      for (const vdirtyp& e : l.entries) add_map(l.dir, e.name, *l.form);
    read_map_texts();
    sysrec.map_name_texts = sysrec.map_names;
    sysrec.map_folder_texts = sysrec.map_folders;
    sysrec.map_description_texts = sysrec.map_descriptions;
  });
}

bool LoadMap(const std::string& name) {
  return kv_guard(tag, "LoadMap", false, [&] {
    int32_t i = 0;
    while (i < sysrec.map_count && vfs_lower(sysrec.map_names[i]) != vfs_lower(name)) ++i;
    // Reaching map_count means no match; entries from there on may hold leftovers of a candidate
    // that add_map did not count.
    if (i == sysrec.map_count) return false;
    const std::string folder = sysrec.map_folders[i];
    const std::string description = sysrec.map_descriptions[i];
    if (!vfs_exists(description)) {
      WriteLog(tag, Translate("errmapl"));
      return false;
    }
    const map_description d = read_description(description);
    // Tested before game is touched, so a bad size leaves the old one in place.
    if (d.width < 1 || d.width > map_side_max || d.height < 1 || d.height > map_side_max)
      return refuse(name, "its size is missing or outside 1.." + std::to_string(map_side_max));
    // Must come before load_map_files, which computes the cell count from these two fields.
    game.map_width = d.width;
    game.map_height = d.height;
    return load_map_files(name, folder, d);
  });
}
