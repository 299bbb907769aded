/*
 * Paints the graphics options preview, the map picker, the new-game page and the unit set page.
 * The preview draws through the same zoom tables as play, so it saves them, builds its own and
 * puts them back. The map pages share the map lists and map_selected, and fetch pictures through
 * map_picture, which checks the index. The picker paints only on a background redraw, while the
 * marks on the new-game and unit set pages do not depend on the redraw flags.
 */
#include "frontend/view/screens/menu_screens.h"

#include <cstring>

#include "foundation/text/rounding.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/zoomed_blitters.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/settings.h"
#include "frontend/graphics/zoom_tables.h"
#include "frontend/platform/shared/page_state.h"

namespace {

constexpr int32_t pic_mapwin = 14, pic_sample_terrain = 41;
constexpr double preview_zoom = 1.3;
constexpr uint8_t mark_colour = 255;

// The zoom tables as play left them; the preview builds its own for a frame.
struct zoom_tables_copy {
  uint8_t keep[zoom_table_size];
  int32_t step[zoom_table_size], count[zoom_table_size], source[zoom_table_size];
};

void save_zoom_tables(zoom_tables_copy& c) {
  // The sizes come from the copy's arrays, so their element types and length must match those of
  // the live tables.
  std::memcpy(c.keep, zoom_keep, sizeof c.keep);
  std::memcpy(c.step, zoom_step, sizeof c.step);
  std::memcpy(c.count, zoom_count, sizeof c.count);
  std::memcpy(c.source, zoom_source, sizeof c.source);
}

void restore_zoom_tables(const zoom_tables_copy& c) {
  std::memcpy(zoom_keep, c.keep, sizeof c.keep);
  std::memcpy(zoom_step, c.step, sizeof c.step);
  std::memcpy(zoom_count, c.count, sizeof c.count);
  std::memcpy(zoom_source, c.source, sizeof c.source);
}

ptypspr first_frame(int32_t strip) {
  typuspr& s = gui_strips[static_cast<size_t>(strip)];
  return s.frames.empty() ? nullptr : &s.frames[0];
}

// A preview sprite with its hot spot at (cx, cy), reduced by the preview zoom.
template <void (*blit)(ptypspr, ptypspr, int32_t, int32_t)>
void put_sample(ptypspr ctx, int32_t strip, int32_t cx, int32_t cy) {
  ptypspr s = first_frame(strip);
  if (!s) return;
  // Dividing the hot spot by the zoom matches the reduced sprite: with a hot_x of 26 and cx at 150
  // the left edge lands at 130.
  blit(ctx, s, round_even32(cx - s->hot_x / preview_zoom), round_even32(cy - s->hot_y / preview_zoom));
}

void draw_preview_samples(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t h) {
  const int32_t cx = x + 50, cy = y + 50;
  put_sample<PutZoomedSprite>(ctx, strip_sample_ground, cx, cy);
  // The shadow goes between ground and unit, so that it falls on the ground and the unit covers
  // it.
  if (grpcfg.unit_shadows) put_sample<PutZoomedShadow>(ctx, strip_sample_shadow, cx, cy);
  put_sample<PutZoomedSprite>(ctx, strip_sample_unit, cx, cy);
  // Fog takes the part from x + 150 to the right edge, so w must exceed 150. It follows the
  // sprites, as it tints what is already drawn, and precedes the marks, which stay untinted.
  if (grpcfg.fog_of_war) TintRect(ctx, x + 150, y, w - 150, h, color_table_fog);
  const uint8_t marker = NearestColor(crgb{0, 255, 200});
  if (ut_square) {
    DrawLine(ctx, x + 100, y + 100, x + 100, y + h - 1, marker);
    DrawLine(ctx, x + 100, y + 100, x + 150, y + 100, marker);
    DrawLine(ctx, x + 150, y + 100, x + 150, y + 50, marker);
    DrawLine(ctx, x + 150, y + 50, x + w - 1, y + 50, marker);
  }
  if (ut_circle) DrawCircle(ctx, cx, cy, 45, marker);
}

// Entry i of a picture list of the map list; null past its end or for a map
// without a minimap.
ptypspr map_picture(const std::vector<ptypspr>& list, int32_t i) {
  // The list's own size is tested besides map_count, as a list may be shorter than the count;
  // callers pass the result on to PutSprite, null included.
  return i >= 0 && i < map_count && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}

// The name blinks in the pulsing entry, bright to half bright: on a black
// plate it reads at every phase, whatever the thumbnail shows under it.
void map_name_on_plate(ptypspr ctx, int32_t x, int32_t y, const std::string& name) {
  const int32_t h = bitmap_fonts.empty() ? 0 : bitmap_fonts[0].glyph_height;
  FillBox(ctx, x - 2, y - 3, x + TextWidth(0, name) + 1, y + h - 1, 0);
  GuiText(ctx, x, y, name, 8);
}

void draw_map_thumbnails(ptypspr ctx, int32_t x0, int32_t y0) {
  const dialog_grid& g = map_list_layout;
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.columns; ++c) {
      // With 3 columns and the list at 6, row 1, column 2 shows map 11.
      const int32_t i = map_list_pos + c + g.columns * r, x = x0 + cell_x(g, c), y = y0 + cell_y(g, r);
      if (i < 0 || i >= map_count) continue;
      if (i == map_selected) {
        PutSprite(ctx, map_picture(map_minimaps, i), x, y);
        DrawCorners(ctx, x, y, x + g.w, y + g.h, 1);
      } else {
        PutSprite(ctx, map_picture(map_minimaps_grey, i), x, y);
      }
      if (static_cast<size_t>(i) < map_names.size()) map_name_on_plate(ctx, x + 5, y + 5, map_names[static_cast<size_t>(i)]);
    }
}

}  // namespace

void draw_options_preview(ptypspr ctx, int32_t x, int32_t y, int32_t w, int32_t h) {
  DrawBox(ctx, x - 1, y - 1, x + w, y + h, 1);
  FillBox(ctx, x, y, x + w - 1, y + h - 1, 0);
  PutSprite(ctx, frame_sprs[pic_sample_terrain], x, y);
  BuildColorTables();
  static zoom_tables_copy play_tables;
  save_zoom_tables(play_tables);
  // Saving must come before this call and restoring after the samples; leaving in between would
  // keep play on the preview's tables.
  BuildZoomTables(preview_zoom);
  draw_preview_samples(ctx, x, y, w, h);
  restore_zoom_tables(play_tables);
}

void draw_map_picker(ptypspr ctx, int32_t x0, int32_t y0) {
  if (!bg_redraw || map_count <= 0) return;
  draw_map_thumbnails(ctx, x0, y0);
  // The large picture follows map_selected alone, so it shows even when the list is scrolled away
  // from that map.
  PutSprite(ctx, map_picture(map_minimaps, map_selected), x0 + 35, y0 + 107);
  if (map_selected >= 0 && map_selected < map_count && static_cast<size_t>(map_selected) < map_infos.size() &&
      !map_infos[static_cast<size_t>(map_selected)].empty())
    GuiTextBox(ctx, x0 + 42, y0 + 354, x0 + 602, y0 + 454, map_infos[static_cast<size_t>(map_selected)], 4);
}

void draw_newgame_screen(ptypspr ctx, int32_t x0, int32_t y0) {
  if (bg_redraw) PutSpriteMasked(ctx, frame_sprs[pic_mapwin], x0 + 255, y0 + 73);
  const new_game_layout& g = new_game_page;
  if (menu_redraw && map_count > 0)
    PutSprite(ctx, map_picture(map_minimaps, map_selected), x0 + g.map_picture.x, y0 + g.map_picture.y);
  for (int32_t r = 0; r < g.richness.rows; ++r) {
    // Entry 0 of the rules is passed over, so row r takes entry r + 1; the value found is the
    // column to frame.
    const int32_t k = psysrec->rules.deposit_richness[static_cast<size_t>(r + 1)];
    DrawRect(ctx, x0 + cell_x(g.richness, k), y0 + cell_y(g.richness, r), g.richness.w, g.richness.h, mark_colour);
  }
}

void draw_unitset_screen(ptypspr ctx, int32_t x0, int32_t y0) {
  const std::vector<stringkv>& sets = psysrec->unit_set_list;
  if (sets.empty()) return;
  // The search stops at the last set, so a unit set that is not in the list frames the last one:
  // with three sets and no match, i ends at 2.
  size_t i = 0;
  while (i + 1 < sets.size() && !(sets[i] == psysrec->rules.unit_set)) ++i;
  const dialog_grid& g = unit_set_layout;
  DrawRect(ctx, x0 + g.x, y0 + cell_y(g, static_cast<int32_t>(i)), g.w, g.h, mark_colour);
}
