/*
 * Fills and serves eunitsdb, a table of owned graphics entries indexed by unit type.
 * build_eunitsdb calls rebuild, which lists the set's description files and hands each to
 * read_description; there apply_key turns one record at a time into a type index, a frame range or
 * loaded graphics. An entry with a usable index goes to its slot through store_entry, which frees
 * what was there. Lookups give null or -1 where a slot is empty, and entry pointers do not outlive
 * a rebuild.
 */
#include "frontend/graphics/unit_graphics.h"

#include <algorithm>
#include <string_view>

#include "foundation/codecs/image_registry.h"
#include "foundation/text/compare.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"
#include "foundation/text/stopwatch.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs_files.h"
#include "foundation/vfs/vfs_listing.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/picture_bounds.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprite_transforms.h"
#include "frontend/graphics/media_names.h"

std::vector<typeunitsdb*> eunitsdb;
std::string eunitsdb_set;
int32_t bigrope_gfx = -1, smlrope_gfx = -1, bigplate_gfx = -1, smlplate_gfx = -1, mining_gfx = -1;

namespace {

constexpr int64_t progress_interval_us = 500000;

// Ties a description key to the member it fills, so apply_key handles the frame ranges in one loop
// and a new range needs only a row in frame_keys.
struct frame_key {
  std::string_view key;
  frame_range typeunitsdb::*field;
};

const frame_key frame_keys[] = {
    {"КадрыБазы"_cp, &typeunitsdb::frames_base},
    {"КадрыРаботы"_cp, &typeunitsdb::frames_work},
    {"КадрыБазыНаВоде"_cp, &typeunitsdb::frames_base_water},
    {"КадрыРаботыНаВоде"_cp, &typeunitsdb::frames_work_water},
    {"КадрыБазыАним"_cp, &typeunitsdb::frames_anim},
    {"КадрыБазыСтрел"_cp, &typeunitsdb::frames_fire},
    {"КадрыКон"_cp, &typeunitsdb::frames_conn},
    {"КадрыПушки"_cp, &typeunitsdb::frames_gun},
    {"КадрыПушкиСтрел"_cp, &typeunitsdb::frames_gun_fire},
};

// Set keys with the mode they load in; "ФайлI" and "ФайлV" have their own rules.
struct set_key {
  std::string_view key;
  typuspr typeunitsdb::*field;
  int32_t mode;
  bool large;  // skipped with mem_short
};

const set_key set_keys[] = {
    {"ФайлB"_cp, &typeunitsdb::sprites, 0, false},
    {"ФайлS"_cp, &typeunitsdb::shadows, 1, false},
    {"ФайлF"_cp, &typeunitsdb::pic_f, 2, true},
    {"ФайлA"_cp, &typeunitsdb::pic_a, 2, true},
};

const std::string key_type{"Тип"_cp};
const std::string key_icons{"ФайлI"_cp};
const std::string key_video{"ФайлV"_cp};

struct unit_paths {
  std::string primary, fallback, anim;
};

unit_paths paths_of(const unit_gfx_setup& s, const std::string& v) {
  return {"/kvrruntime/" + s.path_unitsgrp + "/" + v, "/kvrruntime/korvan/" + v,
          "/kvrruntime/" + s.path_flic + "/" + v};
}

// The name is tested before the path built from it, so a name that leaves its folder is never
// looked up.
bool exists_inside(const std::string& name, const std::string& path) {
  return media_name_stays_inside(name) && vfs_exists(path);
}

// The old video is freed first, so a repeated key replaces it. The flic folder is consulted only
// when the primary path is not usable, not when loading from it fails.
void load_video(typeunitsdb& e, const unit_gfx_setup& s, const std::string& v) {
  FreeAnim(e.video);
  const unit_paths p = paths_of(s, v);
  if (exists_inside(v, p.primary)) {
    // Only a picture is tried as a strip, so that an FLC file is not told
    // as a damaged picture.
    if (image_probe_any(p.primary)) {
      load_within(video_strip_bound, [&] { LoadStripAnim(p.primary, e.video); });
      // A strip that did not load falls through to the FLC loader on the same path.
      if (e.video.loaded) return;
    }
    LoadFlcAnim(p.primary, unit_video_limits, e.video);
  } else if (exists_inside(v, p.anim)) {
    LoadFlcAnim(p.anim, unit_video_limits, e.video);
  }
}

// Emptying comes before the name check, so a rejected name leaves no frames of an earlier key
// behind.
void load_set(typuspr& set, const unit_gfx_setup& s, const std::string& v, int32_t mode) {
  sprite_set_empty(&set);
  if (!media_name_stays_inside(v)) return;
  const unit_paths p = paths_of(s, v);
  load_unit_sprite_set(set, p.primary, p.fallback, mode, s.tile_size);
}

// "name,n": the name less its last two characters, shrunk by mode n.
void load_icons(typeunitsdb& e, const unit_gfx_setup& s, const std::string& v) {
  // "tank,2" gives name "tank" and shrink 2. The number is a single last character, and the value
  // arrives untrimmed, so its end must be exact.
  if (v.size() < 2) return;
  const int32_t shrink = str_to_int(v.substr(v.size() - 1));
  const std::string name = v.substr(0, v.size() - 2);
  if (name.empty()) return;
  load_set(e.icons, s, name, 3);
  if (e.icons.loaded) ShrinkSpriteSet(&e.icons, shrink);
}

frame_range range_of(const parserectyp& r) { return {r.real3[0], r.real3[1], r.real3[2]}; }

// False when the entry is to be dropped (its type is unknown).
bool apply_key(typeunitsdb& e, const parserectyp& r, const unit_gfx_setup& s) {
  if (r.key == key_type) {
    e.gfx_name = vfs_lower(vfs_trim(r.value));
    // Without a find_type callback every type counts as unknown and its entry is dropped.
    e.gfx_type = s.find_type != nullptr ? s.find_type(e.gfx_name) : -1;
    return e.gfx_type != -1;
  }
  for (const auto& k : frame_keys)
    if (r.key == k.key) e.*k.field = range_of(r);
  const std::string v = vfs_trim(r.value);
  for (const auto& k : set_keys)
    if (r.key == k.key && !v.empty() && !(k.large && s.mem_short)) load_set(e.*k.field, s, v, k.mode);
  if (r.key == key_icons) load_icons(e, s, r.value);
  if (r.key == key_video && !v.empty() && !s.mem_short) load_video(e, s, v);
  return true;
}

// The caller owns the returned entry. A description without a type key keeps gfx_type at -1 and is
// rejected like an unknown type, and whatever it had loaded is freed.
typeunitsdb* read_description(const std::string& path, const unit_gfx_setup& s) {
  auto* e = new typeunitsdb;
  for (const auto& r : parse_file(path, 0, '=', true))
    if (!apply_key(*e, r, s)) break;
  if (e->gfx_type < 0 || e->gfx_type >= static_cast<int32_t>(eunitsdb.size())) {
    graphics_trace(gfx_tag, path + ": names no unit type of the unit set (\"" + e->gfx_name + "\"), not used");
    free_unit_gfx(e);
    return nullptr;
  }
  // The title list may be shorter than the table; the title then stays empty.
  if (e->gfx_type < static_cast<int32_t>(s.type_titles.size())) e->gfx_title = s.type_titles[e->gfx_type];
  return e;
}

// Needs a gfx_type already checked against the table, as read_description does. When two files
// name the same type, the later one in the listing wins.
void store_entry(typeunitsdb* e) {
  typeunitsdb*& slot = eunitsdb[e->gfx_type];
  free_unit_gfx(slot);
  slot = e;
}

void rebuild(const unit_gfx_setup& s) {
  if (!eunitsdb_set.empty()) clear_eunitsdb();
  const int32_t timer = timer_alloc();
  timer_start(timer);
  int64_t last_progress = 0;
  const std::string folder = "/kvrruntime/" + s.path_units + "/" + s.set_name + "/";
  const avdirtyp files = vfs_list(folder + "*.cfg", vfs_kinds_all);
  const int32_t n = static_cast<int32_t>(files.size());
  // Sized before any description is read, because read_description checks type indices against
  // this length; slots no file fills stay null.
  eunitsdb.assign(static_cast<size_t>(larger_int(n, static_cast<int32_t>(s.type_names.size()))), nullptr);
  eunitsdb_set = s.set_name;
  for (int32_t i = 0; i < n; ++i) {
    const int64_t now = timer_elapsed_us(timer);
    if (now - last_progress > progress_interval_us) {
      // Runs from 0.1 towards 1: file 5 of 10 reports 0.55. With no files the loop does not run,
      // so n is never zero here.
      if (s.progress != nullptr) s.progress(static_cast<float>(0.1 + 0.9 * i / n));
      // The clock is read again so that time spent inside the progress callback does not count
      // towards the next interval.
      last_progress = timer_elapsed_us(timer);
    }
    if (s.pump != nullptr) s.pump();
    if (typeunitsdb* e = read_description(folder + files[i].name, s)) store_entry(e);
  }
  timer_free(timer);
}

}  // namespace

bool build_eunitsdb(const unit_gfx_setup& setup, bool core_reloaded) {
  const bool needed = eunitsdb_set != setup.set_name || core_reloaded;
  if (needed) rebuild(setup);
  // Looked up on every call, rebuilt or not; each becomes -1 when the set has no such entry.
  bigrope_gfx = find_unit_graphics("bigrope");
  smlrope_gfx = find_unit_graphics("smlrope");
  bigplate_gfx = find_unit_graphics("bigplate");
  smlplate_gfx = find_unit_graphics("smlplate");
  mining_gfx = find_unit_graphics("mining");
  return needed;
}

void load_unit_sprite_set(typuspr& set, const std::string& primary, const std::string& fallback,
                          int32_t mode, int32_t tile_size) {
  // Set ahead of the mode test, so a negative mode leaves the set marked loaded without reading a
  // file.
  set.loaded = 1;
  if (mode < 0) return;
  if (vfs_exists(primary)) {
    // Pictures (mode 2) are drawn in dialogs; the rest is art of the map.
    load_within(mode == 2 ? dialog_picture_bound : map_strip_bound,
                [&] { LoadSpriteStrip(primary, &set, mode <= 1 ? tile_size : 64, 0); });
  } else if (vfs_exists(fallback)) {
    if (mode == 0) LoadFirstGameSpriteSet(fallback, &set, tile_size);
    if (mode == 1) LoadFirstGameShadowSet(fallback, &set, tile_size);
    if (mode == 2) LoadFirstGameSingleSet(fallback, &set);
    if (mode == 3) LoadFirstGameSpriteSet(fallback, &set, 64);
  } else {
    set.loaded = 0;
  }
}

int32_t find_unit_graphics(std::string_view name) {
  for (size_t i = 0; i < eunitsdb.size(); ++i)
    if (eunitsdb[i] != nullptr && eunitsdb[i]->gfx_name == name) return static_cast<int32_t>(i);
  return -1;
}

// Keeping a matching index spares the linear search; the range and null tests must precede the
// name comparison, since a rebuild can shrink the table or empty the slot.
int32_t bound_unit_graphics(int32_t current, std::string_view type_name) {
  if (current >= 0 && current < static_cast<int32_t>(eunitsdb.size()) && eunitsdb[current] != nullptr &&
      eunitsdb[current]->gfx_name == type_name)
    return current;
  return find_unit_graphics(type_name);
}

// With 4 frames, n = 9 gives frame 3 and n = -2 gives frame 0. The pointer leads into the set's
// own frames, so it must not be kept once the set is emptied.
ptypspr unit_frame(typuspr& set, int32_t n) {
  if (!set.loaded || set.frames.empty()) return nullptr;
  return &set.frames[static_cast<size_t>(std::clamp(n, 0, static_cast<int32_t>(set.frames.size()) - 1))];
}

typeunitsdb* unit_gfx_entry(int64_t i) {
  return i >= 0 && i < static_cast<int64_t>(eunitsdb.size()) ? eunitsdb[static_cast<size_t>(i)] : nullptr;
}

// The sets and the video are released before the entry itself. The caller's pointer dangles
// afterwards, so a table slot must be nulled or overwritten.
void free_unit_gfx(typeunitsdb* entry) {
  if (entry == nullptr) return;
  for (typuspr* s : {&entry->pic_f, &entry->pic_a, &entry->sprites, &entry->icons, &entry->shadows})
    sprite_set_empty(s);
  FreeAnim(entry->video);
  delete entry;
}

// The table keeps its length, so indices stay in range and unit_gfx_entry returns null for them.
void free_unit_gfx_all() {
  for (auto& e : eunitsdb) {
    free_unit_gfx(e);
    e = nullptr;
  }
}

void clear_eunitsdb() {
  free_unit_gfx_all();
  eunitsdb.clear();
}
