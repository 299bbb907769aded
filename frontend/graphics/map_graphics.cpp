/*
 * Turns map descriptions into indexed pictures, palettes and tile offsets held in shared globals.
 * For the map list, map_list_reset sizes the parallel vectors first, then map_list_load_entry
 * fills one index at a time and set_map_palette puts that entry's colours into play. For the
 * chosen map, load_map_graphics resolves and checks the described files, reads them into locals,
 * and only then fills map_gfx, map_palette and cell_tile_ofs. Both routes that change game_palette
 * rebuild the colour tables afterwards, since those are derived from it.
 */
#include "frontend/graphics/map_graphics.h"

#include <algorithm>
#include <cstring>

#include "foundation/vfs/file_bytes.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs_files.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/picture_bounds.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprite_transforms.h"
#include "frontend/graphics/media_names.h"

int32_t map_count = 0;
std::vector<std::string> map_names, map_dirs, map_cfgs, map_infos;
std::vector<map_pal> map_palettes;
std::vector<ptypspr> map_minimaps;
std::vector<ptypspr> map_minimaps_grey;
std::array<ptypspr, 4> map_gfx{};
pallette3 map_palette{};
std::vector<int32_t> cell_tile_ofs;
int32_t map_tile_count = 0;

namespace {

constexpr int32_t blocks_width = 64;

preca parse_description(const std::string& path) { return parse_file(path, 0, '=', true); }

// Entries are nulled but the list keeps its length, so indexes stay valid and a second call meets
// no stale pointer.
void free_pictures(std::vector<ptypspr>& list) {
  for (auto& p : list) {
    sprite_delete(p);
    p = nullptr;
  }
}

// A fitted copy of spr; the source goes when a new sprite was made.
ptypspr fit_and_free(ptypspr spr) {
  ptypspr fitted = FitSprite112(spr, false);
  if (fitted != spr) sprite_delete(spr);
  return fitted;
}

ptypspr darkened_copy(ptypspr spr, const crgb* pal) {
  ptypspr copy = CopySprite(spr);
  DarkenByFog(copy, copy->width, copy->height, pal);
  return copy;
}

std::string lower_trimmed(const std::string& s) { return vfs_trim(vfs_lower(s)); }

// A description without sizex or sizey keeps the default side; a file key it lacks leaves an empty
// name, which usable rejects later.
struct map_files {
  int32_t width = map_default_side, height = map_default_side;
  std::string names[3];  // map, blocks, minimap
};

// When a key is repeated the last one wins, unlike map_list_load_entry, which stops at the first
// minimap and keeps its letter case.
map_files read_description(const std::string& path) {
  map_files f;
  for (const auto& r : parse_description(path)) {
    if (r.key == "sizex") f.width = r.int_value;
    if (r.key == "sizey") f.height = r.int_value;
    if (r.key == "map") f.names[0] = vfs_lower(r.value);
    if (r.key == "blocks") f.names[1] = vfs_lower(r.value);
    if (r.key == "minimap") f.names[2] = vfs_lower(r.value);
  }
  return f;
}

// The first place that holds the file; the last candidate when none does.
// A name that would leave its folder resolves to nothing that exists.
std::string resolve(const std::string& dir, const std::string& name, const std::string& maps) {
  // Returned without probing the disk; usable refuses the same name again, so the path only serves
  // the missing-files text.
  if (!media_name_stays_inside(name)) return dir + name;
  const std::string candidates[] = {dir + name, "/kvrruntime/korvanormis/" + maps + "/" + name};
  for (const auto& c : candidates)
    if (vfs_exists(c)) return c;
  // Not probed here, so the caller must still test that it exists.
  return "/kvrruntime/" + maps + "/" + name;
}

bool usable(const std::string& name, const std::string& path) {
  return media_name_stays_inside(name) && vfs_exists(path);
}

// The read files of one map, before anything of the loaded map changes.
struct map_sources {
  std::vector<uint8_t> words, blocks;
  ptypspr minimap = nullptr;
  pallette3 pal{};
};

ptypspr blocks_sprite(std::vector<uint8_t>& blocks, int32_t tile_size) {
  // Blocks lie one under another in a strip 64 pixels wide: 8192 bytes give h = 128, two blocks.
  // Bytes short of a full row are dropped.
  const int32_t h = static_cast<int32_t>(blocks.size() / blocks_width);
  ptypspr strip = sprite_new(blocks_width, h);
  std::memcpy(strip->pixels, blocks.data(), static_cast<size_t>(h) * blocks_width);
  strip->kind = 1;
  strip->hot_x = blocks_width / 2;
  strip->hot_y = h / 2;
  ScaleSpriteToTile(strip, tile_size);
  return strip;
}

// Each cell is a two-byte tile number, low byte first: bytes 2 and 1 make 2 + 256 = 258. The
// result is the tile's pixel offset in the scaled strip, so tile 2 at tile_size 64 gives 2 * 4096
// = 8192. Cells beyond the end of a short file keep offset 0. map_tile_count must already be that
// of the new strip.
void fill_tile_offsets(const std::vector<uint8_t>& words, int32_t w, int32_t h, int32_t tile_size) {
  const size_t cells = static_cast<size_t>(w) * h;
  cell_tile_ofs.assign(cells, 0);
  for (size_t i = 0; i < cells && 2 * i + 1 < words.size(); ++i) {
    const int32_t tile = words[2 * i] | (words[2 * i + 1] << 8);
    // A tile the strip lacks draws tile 0.
    cell_tile_ofs[i] = tile < map_tile_count ? tile * tile_size * tile_size : 0;
  }
}

}  // namespace

void map_list_reset(int32_t n) {
  // Must precede the assigns below, which overwrite the only pointers to the old pictures.
  free_map_list_pictures();
  const size_t size = static_cast<size_t>(std::max(n, 0));
  for (auto* list : {&map_names, &map_dirs, &map_cfgs, &map_infos}) list->assign(size, "");
  map_palettes.assign(size, map_pal{});
  map_minimaps.assign(size, nullptr);
  map_minimaps_grey.assign(size, nullptr);
  map_count = 0;
}

// Needs i within the size given to map_list_reset. The texts are stored before the minimap is
// tried, so an entry that returns false still has its name and folders, with both pictures null.
bool map_list_load_entry(int32_t i, const std::array<std::string, 4>& texts, std::string& path) {
  map_names[i] = texts[0];
  map_dirs[i] = texts[1];
  map_cfgs[i] = texts[2];
  map_infos[i] = texts[3];
  std::string name;
  for (const auto& r : parse_description(map_cfgs[i]))
    if (r.key == "minimap") {
      name = r.value;
      break;
    }
  path = map_dirs[i] + name;
  if (!usable(name, path)) return false;
  ptypspr src = load_within(minimap_bound, [&] { return LoadSprite8Pal(path, map_palettes[i].c); });
  if (src == nullptr) return false;
  // The load above has filled this entry's palette, which the grey copy needs along with the
  // fitted picture.
  map_minimaps[i] = FitSprite112(src, true);
  map_minimaps_grey[i] = MakeGreyCopy112(map_minimaps[i], map_palettes[i].c, false);
  return true;
}

void free_map_list_pictures() {
  free_pictures(map_minimaps);
  free_pictures(map_minimaps_grey);
}

// The end pointer is one past entry 159, so 96 colours are copied and the rest of game_palette
// stays.
void set_map_palette(int32_t bank) {
  if (bank < 0 || bank >= static_cast<int32_t>(map_palettes.size())) return;
  std::copy(map_palettes[bank].c + map_colours_first, map_palettes[bank].c + map_colours_last + 1,
            game_palette + map_colours_first);
  BuildColorTables();
}

// A linear scan, so among duplicate names the lowest index is returned.
int32_t find_map_by_name(const std::string& name) {
  const std::string key = lower_trimmed(name);
  for (size_t i = 0; i < map_names.size(); ++i)
    if (lower_trimmed(map_names[i]) == key) return static_cast<int32_t>(i);
  return -1;
}

map_load_result load_map_graphics(int32_t index, const std::string& maps_folder, int32_t tile_size,
                                  int32_t core_w, int32_t core_h) {
  map_load_result res;
  if (index < 0 || index >= static_cast<int32_t>(map_dirs.size())) return res;
  res.status = map_load_status::no_description;
  if (!vfs_exists(map_cfgs[index])) return res;
  const map_files f = read_description(map_cfgs[index]);
  res.width = f.width;
  res.height = f.height;
  std::string paths[3];
  // All three files are tested before returning, so one refusal reports every missing path.
  for (int k = 0; k < 3; ++k) {
    paths[k] = resolve(map_dirs[index], f.names[k], maps_folder);
    if (!usable(f.names[k], paths[k])) res.missing += (k > 0 ? ", " : "") + paths[k];
  }
  if (!res.missing.empty()) {
    res.status = map_load_status::files_missing;
    return res;
  }
  res.status = map_load_status::bad_size;
  // The view centre is a 16-bit map pixel: the map's pixel size must fit it.
  const int32_t side_max = tile_size > 0 ? map_gfx_side_max / tile_size : 0;
  const bool side_ok = f.width >= 1 && f.width <= side_max && f.height >= 1 && f.height <= side_max;
  if (!side_ok || (core_w > 0 && (core_w != f.width || core_h != f.height))) return res;
  map_sources src;
  file_read_bytes(paths[0], static_cast<size_t>(f.width) * f.height * 2, src.words);
  file_read_bytes(paths[1], file_bytes_all, src.blocks);
  src.minimap = load_within(minimap_bound, [&] { return LoadSprite8Pal(paths[2], src.pal); });
  // Existing files can still be unusable: the picture may not load, or the blocks may hold less
  // than one 64 x 64 tile (4096 bytes). Both count as missing.
  if (src.minimap == nullptr || src.blocks.size() < static_cast<size_t>(blocks_width) * blocks_width) {
    sprite_delete(src.minimap);
    res.status = map_load_status::files_missing;
    res.missing = src.minimap == nullptr ? paths[2] : paths[1];
    return res;
  }
  // Nothing below returns early, so the globals change together from here on.
  std::copy(src.pal, src.pal + 256, map_palette);
  map_gfx[1] = fit_and_free(src.minimap);
  map_gfx[2] = darkened_copy(map_gfx[1], map_palette);
  std::copy(map_palette + map_colours_first, map_palette + map_colours_last + 1,
            game_palette + map_colours_first);
  // Counted from the unscaled 64 x 64 blocks, so the number doesn't depend on tile_size.
  map_tile_count = static_cast<int32_t>(src.blocks.size() / (blocks_width * blocks_width));
  map_gfx[0] = blocks_sprite(src.blocks, tile_size);
  // Copied after scaling, so the offsets in cell_tile_ofs fit both strips.
  map_gfx[3] = darkened_copy(map_gfx[0], map_palette);
  fill_tile_offsets(src.words, f.width, f.height, tile_size);
  BuildColorTables();
  res.status = map_load_status::ok;
  return res;
}

void free_map_graphics() {
  for (auto& s : map_gfx) {
    if (s != nullptr) ClearSprite(s);
    sprite_delete(s);
    s = nullptr;
  }
}
