/*
 * Builds complete unit scenes on top of ViewTest and reads the canvas back as text. SetUp installs
 * colour tables with simple sums, make_scene creates the map, field and canvas, and the add and
 * put methods fill global tables whose indexes tie a unit to its type and graphics. picture then
 * turns each pixel into a letter. TearDown releases the graphics and canvas before the base class
 * clears the game.
 */
#include "units_fixture.h"

#include <cstdlib>
#include <cstring>

#include "core/model/system_record.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/platform/services/map_window.h"

namespace {

// The returned record carries the pointer to its pixels, so the copy put into a set refers to the
// same buffer.
typspr flat_sprite(const flat_frame& f) {
  typspr s;
  s.pixels = sprite_pixels_new(f.w, f.h);
  std::memset(s.pixels, f.value, static_cast<size_t>(f.w * f.h));
  s.width = f.w;
  s.height = f.h;
  s.hot_x = f.hot_x;
  s.hot_y = f.hot_y;
  s.loaded = 1;
  return s;
}

void fill_set(typuspr& set, const std::vector<flat_frame>& frames) {
  for (const flat_frame& f : frames) set.frames.push_back(flat_sprite(f));
  set.count = static_cast<int32_t>(set.frames.size());
  // A set without frames stays marked as not loaded, as happens to shadows when a test gives none.
  set.loaded = frames.empty() ? 0 : 1;
}

}  // namespace

void UnitsScene::SetUp() {
  ViewTest::SetUp();
  sysrec.unit_type_table.clear();
  // Value 0 stays 0 for both players, while 1 becomes 11 or 21. The shadow table does shift 0, to
  // 100, and wraps above 155: 156 gives 0.
  for (int32_t v = 0; v < 256; ++v) {
    player_color_maps[v] = static_cast<uint8_t>(v ? v + 10 : 0);
    player_color_maps[256 + v] = static_cast<uint8_t>(v ? v + 20 : 0);
    color_tables[color_table_shadow][v] = static_cast<uint8_t>(v + 100);
  }
}

void UnitsScene::TearDown() {
  clear_eunitsdb();
  sysrec.unit_type_table.clear();
  std::free(canvas.pixels);
  // Resetting the record drops the freed pointer, so a second TearDown does not free it again.
  canvas = typspr{};
  ViewTest::TearDown();
}

void UnitsScene::make_scene(int32_t w, int32_t h, int32_t tile) {
  make_map(w, h, tile, 1);
  // make_map sets one player, so the second is added after it.
  game.player_count = 2;
  game.players[0].colour_indexes = {5, 5, 6};
  set_field(0, 0, tile * w, tile * h);
  canvas.pixels = sprite_pixels_new(tile * w, tile * h);
  canvas.width = tile * w;
  canvas.height = tile * h;
  canvas.loaded = 1;
  set_map_zoom(mapview, 1.0);
  // The view is centred on the map: 4 x 2 cells of 4 pixels give (8, 4).
  int16_t cx = static_cast<int16_t>(tile * w / 2), cy = static_cast<int16_t>(tile * h / 2);
  set_map_view(mapview, 1.0, cx, cy);
}

typeunitsdb& UnitsScene::add_gfx(int32_t gfx, const std::vector<flat_frame>& frames,
                                 const std::vector<flat_frame>& shadows) {
  // Skipped indexes are filled with null entries.
  if (static_cast<int32_t>(eunitsdb.size()) <= gfx) eunitsdb.resize(static_cast<size_t>(gfx + 1), nullptr);
  typeunitsdb* e = new typeunitsdb;
  fill_set(e->sprites, frames);
  fill_set(e->shadows, shadows);
  eunitsdb[static_cast<size_t>(gfx)] = e;
  // The entry lives on the heap, so this reference survives later growth of eunitsdb, until
  // clear_eunitsdb.
  return *e;
}

int32_t UnitsScene::add_type(uint32_t flags, uint8_t layer, uint8_t size) {
  typunitsdb t;
  t.flags = flags;
  t.layer = layer;
  t.size = size;
  sysrec.unit_type_table.push_back(t);
  game.unit_type_count = static_cast<int32_t>(sysrec.unit_type_table.size());
  return game.unit_type_count - 1;
}

// The type must already be in the table, because its size is read here by index.
int32_t UnitsScene::put_unit(int32_t owner, int32_t x, int32_t y, int32_t type, int32_t gfx, uint8_t layer) {
  const int32_t id = add_unit(owner, x, y, sysrec.unit_type_table[static_cast<size_t>(type)].size);
  typunits& u = *game.units[static_cast<size_t>(id)];
  u.type_index = static_cast<int16_t>(type);
  u.graphics_index = gfx;
  u.layer = layer;
  u.carrier = -1;
  u.view_time = -1;
  return id;
}

std::vector<std::string> UnitsScene::picture(const std::map<uint8_t, char>& legend) const {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < canvas.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < canvas.width; ++x) {
      const auto it = legend.find(canvas.pixels[y * canvas.width + x]);
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}
