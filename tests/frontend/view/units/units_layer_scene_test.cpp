// A crowded scene of the units layer held against a plain routine written
// here: every track mark, unit and remembered unit drawn one source pixel at
// a time by the reference blitter, units in layer and id order, at zooms below
// and past the grid zoom, with the field smaller than the canvas, marks and
// units off the field and an ally's memory where the player has none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <cstdint>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/graphics/zoomed_reference.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/game_field.h"
#include "frontend/platform/services/map_window.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/view/units/units_layer.h"
#include "frontend/view/units_fixture.h"

namespace {

// The map is 320 by 240 map pixels against a field of 100 by 70, so at zoom 1 much of the scene
// lies off the field.
constexpr int32_t map_w = 40, map_h = 30, tile = 8;

// Fills the map, strips and records from a seeded number sequence, so that the units layer and the
// reference routines below read the same crowded scene. build has to run before the view is set
// and anything is drawn.
struct UnitsLayerScene : UnitsScene {
  uint32_t seed = 12345;
  int32_t next(int32_t n) {
    // A linear congruential step in unsigned arithmetic, where overflow wraps. The low bits of
    // such a sequence repeat quickly, so the result comes from the high half. It lies in 0 to n -
    // 1, and n must be above zero. The seed is fixed, so adding or moving a call changes the scene
    // from there on.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(n));
  }
  // Graphics entry gfx: eight body frames of side n with holes, two shadows.
  void add_patterned_gfx(int32_t gfx, int32_t n) {
    std::vector<flat_frame> frames, shadows;
    for (uint8_t d = 0; d < 8; ++d) frames.push_back({n, n + d % 3, n / 2, n / 2, 1});
    // The hot spot is one pixel less than the body's, which moves the shadow one map pixel right
    // and down.
    for (uint8_t d = 0; d < 2; ++d) shadows.push_back({n, n, n / 2 - 1, n / 2 - 1, 1});
    typeunitsdb& g = add_gfx(gfx, frames, shadows);
    for (size_t d = 0; d < 8; ++d) {
      typspr& f = g.sprites.frames[d];
      // Replaces the flat fill by values 0 to 8. One pixel in each run of nine is 0, a hole, and d
      // * 3 shifts the holes from one frame to the next: frame 0 has them at 0, 9, 18, frame 1 at
      // 3, 12, 21.
      for (int32_t i = 0; i < f.width * f.height; ++i) f.pixels[i] = static_cast<uint8_t>((i * 5 + d * 3) % 9);
    }
    for (typspr& f : g.shadows.frames)
      for (int32_t i = 0; i < f.width * f.height; ++i) f.pixels[i] = static_cast<uint8_t>(i % 4 != 0);
  }
  void build() {
    make_map(map_w, map_h, tile, 1);
    game.player_count = 2;
    game.players[0].colour_indexes = {5, 7, 9};
    // The field leaves a margin on every side of the canvas; a pixel drawn there counts as a
    // difference.
    set_field(6, 5, 100, 70);
    canvas.pixels = sprite_pixels_new(112, 80);
    canvas.width = 112, canvas.height = 80, canvas.loaded = 1;
    add_patterned_gfx(0, 12);
    add_patterned_gfx(1, 18);
    add_type(0, 0, 1);
    add_type(0, 4, 2);
    add_tracks();
    // Player 1 is an ally whose memory stands in where player 0 has none.
    game.players[0].alliances[1] = game.players[1].alliances[0] = 1;
    // std::ref is needed, since the braced list would otherwise hold copies of the players and the
    // assignment would be lost. The grid is indexed column first, as [x][y].
    for (plrtyp& p : {std::ref(game.players[0]), std::ref(game.players[1])})
      p.reconnaissance.assign(map_w, std::vector<razvedtyp>(map_h));
    for (int32_t y = 0; y < map_h; ++y)
      for (int32_t x = 0; x < map_w; ++x) {
        // Keeps one cell in seven, shifted from row to row, and hides it from player 0, since
        // memory shows only on cells out of sight.
        if ((x * 5 + y * 3) % 7 != 0) continue;
        set_seen(0, x, y, false);
        const size_t who = next(3) == 0 ? 1 : 0;
        razvedtyp& m = game.players[who].reconnaissance[static_cast<size_t>(x)][static_cast<size_t>(y)];
        m.seen = 1;
        for (int32_t k = next(3); k > 0; --k)
          m.memory.push_back({static_cast<uint8_t>(next(4) != 0), next(2), next(7), static_cast<int16_t>(next(2))});
      }
    for (int32_t i = 0; i < 220; ++i) {
      const int32_t type = next(5) == 0 ? 1 : 0;
      // A type 1 unit is two cells wide, so its highest x is 38 and it ends on column 39, inside
      // the map.
      const int32_t id = put_unit(next(2), next(map_w - type), next(map_h - type), type, type, static_cast<uint8_t>(next(7)));
      typunits& u = *game.units[static_cast<size_t>(id)];
      u.body_direction = static_cast<uint8_t>(next(8));
      // Offsets of -3 to 3 pixels move units off the cell centres, which puts the rounding to the
      // test at fractional zooms.
      u.pixel_offset_x = next(7) - 3, u.pixel_offset_y = next(7) - 3;
    }
  }
  // Track marks: eight frames with holes, marks across the map, fresh, fading
  // and gone, some naming a frame the strip lacks.
  void add_tracks() {
    typuspr& set = gui_strips[strip_tracks];
    for (int32_t k = 0; k < 8; ++k) {
      typspr f;
      f.pixels = sprite_pixels_new(6, 4);
      // % and * bind alike from the left, so the values are 0, 3, 6, 9 and 12, with a hole in one
      // pixel of five.
      for (int32_t i = 0; i < 24; ++i) f.pixels[i] = static_cast<uint8_t>((i * 7 + k) % 5 * 3);
      f.width = 6, f.height = 4, f.loaded = 1;
      set.frames.push_back(f);
    }
    set.count = 8, set.loaded = 1;
    for (int32_t i = 0; i < 1500; ++i) {
      // 50 is the limit itself and still counts as faded.
      const float life[] = {0, 30, 50, 80};
      game.tracks.push_back({static_cast<int16_t>(next(map_w)), static_cast<int16_t>(next(map_h)),
                             static_cast<int16_t>(next(9)), static_cast<int16_t>(next(5) - 2),
                             static_cast<int16_t>(next(5) - 2), life[next(4)]});
    }
  }
  void TearDown() override {
    sprite_set_empty(&gui_strips[strip_tracks]);
    UnitsScene::TearDown();
  }
  // The background: every pixel its own value, so transparency and the field
  // edges show.
  void paint_background(typspr& c) const {
    // The test counts changed pixels with this same formula, so the two must stay alike.
    for (int32_t i = 0; i < c.width * c.height; ++i) c.pixels[i] = static_cast<uint8_t>(150 + i % 31);
  }
};

// The edge is in screen pixels, so it comes off after the division, and the field offset is added
// after rounding. Halves go to the even number by default: 20.5 in a field starting at 5 gives 20
// + 5 = 25, where rounding with the offset inside would give 26.
int32_t at_screen(double map_px, double zoom, int32_t field, int32_t edge) {
  return field + static_cast<int32_t>(std::nearbyint(map_px / zoom - edge));
}

// The hot spot is subtracted in map pixels, before the zoom, so it shrinks with the picture.
void reference_blit(typspr& c, typspr& f, double ax, double ay, double zoom, const zoom_rule& rule) {
  zoomed_reference_blit(&c, &f, at_screen(ax - f.hot_x, zoom, gamefield_x, mapview.left),
                        at_screen(ay - f.hot_y, zoom, gamefield_y, mapview.top), rule);
}

// One visible cell is enough for a large unit. Its id is passed along, whereas tracks and memory
// ask with -1.
bool unit_seen_by_me(const typunits& u) {
  for (int32_t dy = 0; dy < u.size; ++dy)
    for (int32_t dx = 0; dx < u.size; ++dx)
      if (core_is_visible(u.x + dx, u.y + dy, 0, u.id)) return true;
  return false;
}

// A sprite of a unit of this layer and owner by the picture rule.
void reference_body(typspr& c, typspr& f, double ax, double ay, int32_t layer, int32_t owner, double zoom,
                    zoom_rule::kind_t colour_kind) {
  // Below the grid zoom the sprite is drawn through the owner's colour table. From that zoom on,
  // layers 3 and up become silhouettes in one colour and lower layers draw nothing.
  if (zoom < mapview.grid_zoom)
    reference_blit(c, f, ax, ay, zoom, {colour_kind, PlayerColorTable(owner), 0});
  else if (layer >= 3)
    reference_blit(c, f, ax, ay, zoom, {zoom_rule::silhouette, nullptr, PlayerColorIndex(owner)});
}

void reference_tracks(typspr& c, double zoom) {
  for (const trktyp& t : game.tracks) {
    if (t.life <= 0 || t.frame >= 8 || !core_is_visible(t.x, t.y, 0, -1)) continue;
    typspr& f = gui_strips[strip_tracks].frames[static_cast<size_t>(t.frame)];
    const zoom_rule rule = t.life > 50 ? zoom_rule{} : zoom_rule{zoom_rule::mapped_shadow, player_color_maps, 0};
    // Marks round with the field's corner inside the rounding.
    const double x = std::nearbyint(gamefield_x + (t.jitter_x + tile * t.x) / zoom - mapview.left);
    const double y = std::nearbyint(gamefield_y + (t.jitter_y + tile * t.y) / zoom - mapview.top);
    zoomed_reference_blit(&c, &f, static_cast<int32_t>(x), static_cast<int32_t>(y), rule);
  }
}

// Where units overlap, the higher layer and then the higher id ends up on top. Each shadow is
// drawn just before its own body, so it falls on the units drawn earlier.
void reference_live_units(typspr& c, double zoom) {
  for (int32_t layer = 0; layer <= unit_layer_max; ++layer)
    for (int32_t id = 0; id < game.unit_slot_count; ++id) {
      typunits& u = *game.units[static_cast<size_t>(id)];
      if (u.layer != layer || !unit_in_view(id) || !unit_seen_by_me(u)) continue;
      typeunitsdb& g = *eunitsdb[static_cast<size_t>(u.graphics_index)];
      // The anchor is the unit's centre: a two-cell unit at x = 3 has 24 + 8 = 32, plus its
      // offset.
      const double ax = tile * u.x + tile / 2 * u.size + u.pixel_offset_x;
      const double ay = tile * u.y + tile / 2 * u.size + u.pixel_offset_y;
      if (zoom < mapview.grid_zoom)
        reference_blit(c, g.shadows.frames[u.body_direction % 2], ax, ay, zoom, {zoom_rule::shadow, nullptr, 0});
      reference_body(c, g.sprites.frames[u.body_direction], ax, ay, layer, u.owner, zoom, zoom_rule::mapped);
    }
}

void reference_remembered_units(typspr& c, double zoom) {
  for (int32_t layer = 0; layer <= unit_layer_max; ++layer)
    for (int32_t y = 0; y < map_h; ++y)
      for (int32_t x = 0; x < map_w; ++x) {
        const size_t cx = static_cast<size_t>(x), cy = static_cast<size_t>(y);
        const razvedtyp& mine = game.players[0].reconnaissance[cx][cy];
        // An own record wins even when it lists no units; the ally's is used only where player 0
        // has none.
        const razvedtyp& m = mine.seen ? mine : game.players[1].reconnaissance[cx][cy];
        if (core_is_visible(x, y, 0, -1) || !m.seen) continue;
        // Entries are drawn from last to first, so the earliest one lies on top.
        for (auto e = m.memory.rbegin(); e != m.memory.rend(); ++e) {
          if (!e->shown || e->layer != layer) continue;
          const typunitsdb& type = sysrec.unit_type_table[static_cast<size_t>(e->type_index)];
          typspr& f = eunitsdb[static_cast<size_t>(e->type_index)]->sprites.frames[0];
          // The entry's layer settles the drawing order, but the type's layer decides on the
          // silhouette.
          reference_body(c, f, tile * x + tile / 2 * type.size, tile * y + tile / 2 * type.size, type.layer, e->owner,
                         zoom, zoom_rule::mapped_shadow);
        }
      }
}

struct SceneView {
  float zoom;
  int16_t centre_x, centre_y;
};

// Five views lie below the grid zoom of 3 and two at or past it. Each must match pixel for pixel,
// margins included.
TEST_F(UnitsLayerScene, ACrowdedMapMatchesThePlainRoutineAtEveryZoom) {
  build();
  mapview.grid_zoom = 3;
  typspr want;
  want.pixels = sprite_pixels_new(canvas.width, canvas.height);
  want.width = canvas.width, want.height = canvas.height;
  for (const SceneView& v : {SceneView{1, 130, 100}, SceneView{1, 10, 230}, SceneView{1.5f, 200, 120},
                             SceneView{1.75f, 300, 60}, SceneView{2.25f, 160, 120}, SceneView{3, 160, 120},
                             SceneView{4, 100, 100}}) {
    SCOPED_TRACE(testing::Message() << "zoom " << v.zoom << " at " << v.centre_x << ", " << v.centre_y);
    plrtyp& p = game.players[0];
    p.zoom = v.zoom, p.view_x = v.centre_x, p.view_y = v.centre_y;
    set_map_zoom(mapview, p.zoom);
    set_map_view(mapview, p.zoom, p.view_x, p.view_y);
    paint_background(canvas);
    paint_background(want);
    reference_tracks(want, p.zoom);
    reference_live_units(want, p.zoom);
    reference_remembered_units(want, p.zoom);
    units_redraw = 1;
    draw_units(&canvas, mapview, p.zoom);
    int64_t changed = 0, differ = 0;
    for (int32_t i = 0; i < canvas.width * canvas.height; ++i) {
      changed += want.pixels[i] != static_cast<uint8_t>(150 + i % 31);
      differ += want.pixels[i] != canvas.pixels[i];
    }
    // Makes sure the reference itself drew a good deal, since two untouched backgrounds would also
    // be equal.
    EXPECT_GT(changed, 500);
    EXPECT_EQ(differ, 0);
  }
  std::free(want.pixels);
}

}  // namespace
