// Where the in-game dialogs put their rows and cells: one record per dialog
// that its painter draws from and its press handler hit-tests with, so a row
// is clicked where it is drawn. Positions count from the dialog's corner.
#pragma once

#include <array>
#include <cstdint>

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

// The map list: six maps a page.
constexpr int32_t maps_per_page = 6;

// The reports dialog: eight units or log lines a page.
constexpr int32_t report_rows_per_page = 8;

// The saved-games list: ten saves a page in two columns of five, numbered
// down each column (entry r + 5 c). The slots' texts start 402 c across.
constexpr dialog_grid save_list_layout{15, 48, 195, 60, 405, 76, 2, 5};
constexpr int32_t saves_per_page = save_list_layout.columns * save_list_layout.rows;
constexpr int32_t save_text_dx = 402;
