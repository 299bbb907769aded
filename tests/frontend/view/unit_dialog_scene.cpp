/*
 * Builds the unit types, units and one-colour graphics that dialog tests draw, all in the shared
 * globals sysrec, game, eunitsdb and player_color_maps. A type has to be added before a unit is
 * put on the map, since put reads the type's size, and a unit finds its pictures by the index
 * given to gfx. SetUp and TearDown both clear the type table, so type indices start at 0 in each
 * test.
 */
#include "unit_dialog_scene.h"

#include <cstring>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/unit_texts.h"

namespace {

void flat_set(typuspr& set, int32_t w, int32_t h, uint8_t colour, int32_t hot) {
  sprite_set_empty(&set);
  typspr t;
  t.pixels = sprite_pixels_new(w, h);
  std::memset(t.pixels, colour, static_cast<size_t>(w * h));
  t.width = w, t.height = h, t.hot_x = hot, t.hot_y = hot, t.loaded = 1;
  set.frames.push_back(t);
  set.count = 1;
  set.loaded = 1;
}

}  // namespace

void UnitDialogScene::SetUp() {
  FrameScene::SetUp();
  sysrec.unit_type_table.clear();
  // Starts at 1, so the entries for colour 0 stay as they were. Colour 7 becomes 47 for player 0,
  // 67 for player 1 and 87 in neutral.
  for (int32_t v = 1; v < 256; ++v) {
    const auto c = static_cast<uint8_t>(v);
    player_color_maps[v] = player_ink(0, c);
    player_color_maps[256 + v] = player_ink(1, c);
    player_color_maps[256 * neutral_color_map + v] = neutral_ink(c);
  }
}

void UnitDialogScene::TearDown() {
  clear_eunitsdb();
  sysrec.unit_type_table.clear();
  FrameScene::TearDown();
}

typeunitsdb& UnitDialogScene::gfx(int32_t i, const std::string& title, uint8_t icon, int32_t hot) {
  // New slots are null, so entries may be added in any order: gfx(1) on an empty table leaves slot
  // 0 null.
  if (static_cast<int32_t>(eunitsdb.size()) <= i) eunitsdb.resize(static_cast<size_t>(i + 1), nullptr);
  auto* e = new typeunitsdb;
  e->gfx_title = title;
  flat_set(e->icons, 1, 1, icon, 0);
  flat_set(e->pic_f, 5, 5, static_cast<uint8_t>(icon + 1), 0);
  flat_set(e->sprites, 4, 4, static_cast<uint8_t>(icon + 2), hot);
  eunitsdb[static_cast<size_t>(i)] = e;
  return *e;
}

int32_t UnitDialogScene::add_type(uint32_t flags, uint8_t size, int16_t cost) {
  typunitsdb t;
  t.valid = 1;
  t.flags = flags;
  t.size = size;
  t.layer = 3;
  t.base_values.cost = cost;
  sysrec.unit_type_table.push_back(t);
  game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
  return game.unit_type_count - 1;
}

int32_t UnitDialogScene::put(int32_t type, int32_t x, int32_t y, int32_t gfx_index) {
  const int32_t id = add_unit(0, x, y, sysrec.unit_type_table[static_cast<size_t>(type)].size);
  typunits& u = unit(id);
  u.type_index = static_cast<int16_t>(type);
  u.graphics_index = gfx_index;
  u.carrier = -1;
  // Ids start at 0, so id + 1 gives every unit a different, non-zero domain.
  u.domain = id + 1;
  return id;
}

typunits& UnitDialogScene::unit(int32_t id) { return *game.units[static_cast<size_t>(id)]; }
