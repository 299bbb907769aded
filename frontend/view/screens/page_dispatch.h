// Every screen but the map is a page: a rectangle of fixed size with an
// optional background picture (screen_bg), a painter and its own widgets.
// Outside play the page is the frame menu frame_menu_id, in play the
// in-game dialog menusrec.dialog_id. The two tables below give each page's
// size and painter; the painters of the screens and dialogs install
// themselves into them (an empty entry draws nothing). Ids the tables do
// not hold draw nothing (frame menus) or the command menu (dialogs).
#pragma once

#include <array>
#include <cstdint>

#include "frontend/graphics/sprites.h"

constexpr int32_t page_id_count = 17;

// A page painter gets the page corner (moved by the entry's offset).
using page_painter_proc = void (*)(ptypspr ctx, int32_t x, int32_t y);

struct page_rec {
  int32_t w = 0, h = 0;         // 0 x 0: no rectangle, corner (0, 0)
  int32_t state = 0;            // the game state the frame menu belongs to
  int32_t painter_dx = 0, painter_dy = 0;
  page_painter_proc painter = nullptr;
};

extern std::array<page_rec, page_id_count> frame_menu_pages;  // by frame_menu_id
extern std::array<page_rec, page_id_count> dialog_pages;      // by dialog id

// The background picture of a page, -1 none (also for ids outside the table).
int32_t page_background(int32_t state, int32_t id);

// The current frame menu: background while bg_redraw, then its painter;
// clears bg_redraw and menu_redraw. A failure ends the program.
void DrawFramemnu(ptypspr ctx);
// The current in-game dialog, or the command menu; leaves the redraw flags.
// A failure ends the program.
void DrawGameMnu(ptypspr ctx);
// The unit information dialog of the first selected unit; closes the
// dialog when nothing is selected.
void draw_unit_info(ptypspr ctx, int32_t x, int32_t y);
