// Where the in-game dialogs put their rows and cells: one record per dialog
// that its painter draws from and its press handler hit-tests with, so a row
// is clicked where it is drawn. Positions count from the dialog's corner.
#pragma once

#include <array>
#include <cstdint>

#include "core/model/shared_records.h"

// Equal cells in columns and rows: cell (c, r) has its corner at
// (x + dx c, y + dy r) and is hit as in_rect hits (x, y, w, h): w + 1
// columns, h + 1 rows. A list is a grid of one column.
struct dialog_grid {
  int32_t x, y, w, h;
  int32_t dx, dy;
  int32_t columns, rows;
};

int32_t cell_x(const dialog_grid& g, int32_t c);
int32_t cell_y(const dialog_grid& g, int32_t r);
// Whether (x, y), relative to the dialog's corner, lies in cell (c, r).
bool in_cell(const dialog_grid& g, int32_t c, int32_t r, int32_t x, int32_t y);
// The cell (columns r + c) holding (x, y), relative to the corner; -1 for
// none. Where cells overlap the later one wins, as it is drawn over the other.
int32_t cell_at(const dialog_grid& g, int32_t x, int32_t y);

// The build dialog. A constructor's speed rows sit constructor_shift higher
// than a factory's. Each speed row's box is its button, 26 rows high and one
// row under the next button, so a press anywhere on a button that shows picks
// that button; the picture sits one pixel right of its box, the row's texts
// text_dy below its top.
struct build_dialog_layout {
  dialog_grid speed_rows;
  std::array<int32_t, 3> speeds;
  std::array<const char*, 3> speed_keys;
  int32_t text_dy, constructor_shift;
  // Type list and queue; a queue row's lower half starts queue_half below its top.
  dialog_grid list, queue;
  int32_t queue_half;
};

constexpr build_dialog_layout build_layout{
    .speed_rows = {292, 372, 76, 25, 0, 25, 1, 3},
    .speeds = {1, 2, 4},
    .speed_keys = {"buildx1", "buildx2", "buildx4"},
    .text_dy = 7,
    .constructor_shift = -27,
    .list = {483, 60, 130, 30, 0, 32, 1, 11},
    .queue = {338, 60, 130, 30, 0, 32, 1, 6},
    .queue_half = 15,
};

// The unit palette: six unit pictures a page, three columns by two rows.
constexpr dialog_grid palette_layout{6, 6, 127, 143, 136, 160, 3, 2};
constexpr int32_t palette_entries = palette_layout.columns * palette_layout.rows;

// The map list: six maps a page, three across, each picture's corners marked
// when it is chosen.
constexpr dialog_grid map_list_layout{192, 52, 112, 112, 138, 138, 3, 2};
constexpr int32_t maps_per_page = map_list_layout.columns * map_list_layout.rows;

// The new-game page: the chosen map's picture, which opens the map list, and
// a mark on the chosen richness (a column) of each kind of deposit (a row).
struct new_game_layout {
  dialog_grid map_picture, richness;
};

constexpr new_game_layout new_game_page{
    .map_picture = {262, 79, 112, 112, 0, 0, 1, 1},
    .richness = {439, 334, 64, 12, 62, 30, 3, 3},
};

// The unit sets page: a mark on the chosen set, a row for each set however
// many there are.
constexpr dialog_grid unit_set_layout{50, 92, 64, 12, 0, 15, 1, 1};

// The reports dialog: eight units or log lines a page. A log line's right
// part, from log_left_width across, goes to its second place.
constexpr dialog_grid report_rows_layout{21, 16, 456, 56, 0, 56, 1, 8};
constexpr int32_t report_rows_per_page = report_rows_layout.rows;
constexpr int32_t log_left_width = 228;

// The clan page: eight clan buttons, four a row.
constexpr dialog_grid clan_grid_layout{43, 42, 90, 88, 156, 152, 4, 2};

// The saved-games list: ten saves a page in two columns of five, numbered
// down each column (entry r + 5 c). The slots' texts start 402 c across.
constexpr dialog_grid save_list_layout{15, 48, 195, 60, 405, 76, 2, 5};
constexpr int32_t saves_per_page = save_list_layout.columns * save_list_layout.rows;
constexpr int32_t save_text_dx = 402;

// The colour settings dialog: a row for the map grid's colour, then one a
// player, each a box 20 rows under the last; beside them the selectable
// colours eight to a row in ascending order, each cell sharing its edges with
// the next, which is drawn over it.
struct colours_dialog_layout {
  dialog_grid rows, palette;
};

constexpr colours_dialog_layout colours_layout{
    .rows = {14, 34, 200, 17, 0, 20, 1, max_players + 1},
    .palette = {250, 40, 15, 10, 15, 10, 8, 32},
};

// The set-up page's colour picker: the 256 palette entries, 16 a row.
constexpr dialog_grid colour_picker_layout{42, 217, 15, 10, 15, 10, 16, 16};

// The shop: the units bought (in set-up) and the types on offer, a row each
// 32 down, and the cargo bar, which rises from its foot to its full height.
struct shop_dialog_layout {
  dialog_grid bought, offers, cargo_bar;
};

// The statistics of the shop, build and unit information pages: their
// panel's foot, above which the rows close up, and the shop's step arrows,
// the first at this row and the others a row of the statistics apart.
constexpr int32_t stats_panel_foot = 472, shop_step_arrows_y = 294;

constexpr shop_dialog_layout shop_layout{
    .bought = {340, 40, 130, 31, 0, 32, 1, 5},
    .offers = {481, 80, 130, 31, 0, 32, 1, 9},
    .cargo_bar = {420, 301, 20, 115, 0, 0, 1, 1},
};
