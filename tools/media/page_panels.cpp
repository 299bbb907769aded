#include "tools/media/page_panels.h"

namespace {

std::vector<panel_rect> storage_cells(int columns, int x0, int pitch) {
  std::vector<panel_rect> cells;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < columns; ++c) cells.push_back({c * pitch + x0, r * 253 + 6, c * pitch + x0 + pitch - 12, r * 253 + 246});
  return cells;
}

std::vector<panel_rect> clan_slots() {
  std::vector<panel_rect> slots;
  for (int k = 0; k < 8; ++k) {
    int x = 20 + (k % 4) * 152, y = 40 + (k / 4) * 150;
    slots.push_back({x, y, x + 140, y + 138});
  }
  slots.push_back({20, 345, 619, 430});
  return slots;
}

// The gallery's six cells, each round its picture (from 6, 6 of the cell's
// pitch, 128 square) and the title under it, which starts 4 pixels further
// right a column; the gallery has no title band, its pictures reach its top.
std::vector<panel_rect> gallery_cells() {
  std::vector<panel_rect> cells;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) cells.push_back({4 + 136 * c, 4 + 160 * r, 135 + 136 * c, 151 + 160 * r});
  return cells;
}

// Panels under what the pages draw: the large picture, the statistics (rows
// from y 295), the purchased units (rows 38..198), the offer (78..366) and
// the bars (bottom at 416), right of the step prices that end at x 350; in the build dialog the queue (58..250), the
// speed table (359..447) and the list (58..412).
const std::vector<panel_rect> shop = {
    {9, 11, 313, 239}, {9, 262, 332, 472}, {328, 33, 462, 238}, {472, 48, 632, 378}, {352, 264, 462, 462}};
const std::vector<panel_rect> build = {
    {9, 11, 313, 239}, {9, 262, 290, 472}, {325, 50, 462, 258}, {296, 350, 462, 449}, {472, 50, 632, 418}};
// A constructor has no queue, and its speed table stands 27 pixels higher.
const std::vector<panel_rect> con_build = {{9, 11, 313, 239}, {9, 262, 290, 472}, {296, 323, 462, 422}, {472, 50, 632, 418}};

}  // namespace

const std::vector<page_panels>& all_page_panels() {
  static const std::vector<page_panels> table = {
      {"fbuy.png", 640, 480, {4, 4, 635, 31}, shop},
      {"upgr.png", 640, 480, {4, 4, 635, 31}, shop},
      {"upgrade.png", 640, 480, {4, 4, 635, 31}, shop},
      {"framemnu.png", 640, 480, {4, 4, 635, 26}, {{20, 32, 628, 425}}},
      {"build.png", 640, 480, {}, build},
      {"conbuild.png", 640, 480, {}, con_build},
      {"stats.png", 640, 480, {}, {{9, 11, 313, 239}, {330, 11, 625, 430}}},
      {"mesbrd.png", 300, 250, {4, 4, 295, 31}, {{15, 32, 285, 235}}},
      {"xfer.png", 308, 274, {4, 4, 303, 22}, {{10, 26, 150, 200}, {158, 26, 298, 200}}},
      {"depotfrm.png", 640, 514, {}, storage_cells(3, 6, 155)},
      {"hngarfrm.png", 640, 514, {}, storage_cells(2, 40, 227)},
      {"loadpic.png", 640, 480, {4, 4, 635, 29}, {{20, 32, 620, 425}}},
      {"prefs.png", 400, 422, {4, 4, 395, 28}, {{15, 32, 385, 400}}},
      {"setup.png", 400, 182, {4, 4, 395, 36}, {{15, 40, 385, 150}}},
      {"selfdstr.png", 174, 84, {}, {{16, 14, 157, 36}}},
      {"allocfrm.png", 640, 480, {4, 4, 635, 26}, {{20, 32, 620, 425}}},
      {"rsrchpic.png", 360, 330, {4, 4, 355, 32}, {{12, 36, 348, 300}}},
      {"planetse.png", 640, 480, {4, 4, 635, 26}, {{20, 40, 180, 340}, {20, 346, 620, 430}}},
      {"reprtpic.png", 640, 480, {486, 4, 635, 31}, {{15, 8, 478, 472}, {490, 36, 625, 430}}},
      {"clan.png", 640, 480, {4, 4, 635, 22}, clan_slots()},
      {"unitmen.png", 412, 342, {}, gallery_cells()},
      {"ldfrm.png", 350, 90, {}, {{5, 14, 344, 76}, {0, 78, 349, 89}}},
  };
  return table;
}

const page_panels* panels_of(std::string_view picture) {
  for (const page_panels& p : all_page_panels())
    if (picture == p.picture) return &p;
  return nullptr;
}
