// Finding out what a press on a built page reaches, through the real input
// path: the pressed button, the arrow whose state the press set, the check
// box whose byte it flipped, the input box it focused. The stage puts the
// page at a non-zero origin so that positions must be page-relative.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "ui_fixture.h"

// One widget reached: its kind ("button", "arrow-", "arrow+", "check",
// "input"), its user value, its bound variable (null when none) and the name
// of its callback ("button_clicked", "checkbox_changed",
// "scrollbox_changed", "name_box_changed", "none" or "other").
struct reached {
  const void* widget = nullptr;
  std::string kind;
  int32_t user = 0;
  const void* var = nullptr;
  std::string callback;
};

// A page point and what a press there must reach; kind "" when nothing.
struct point_case {
  int32_t state, page, x, y;
  const char* kind;
  int32_t user;
  const void* var;
  const char* callback;
};
// Checks what a press at the case's point reaches.
void expect_reached(const std::vector<reached>& got, const point_case& c);

constexpr int32_t probe_ox = 30, probe_oy = 20;  // page origin on the stage
extern kv_sysrec stage_sys;
extern menusrec& stage_menus;  // the core's own, as the game record

struct PageTest : UiTest {
  void SetUp() override;
  void TearDown() override;
  // Every background entry back to none.
  static void clear_backgrounds();
  // Shows page `page` of game state `state`.
  void show(int32_t state, int32_t page);
  // Everything a press at the page point (x, y) reaches; the press is then
  // let go away from every widget, so no button fires.
  std::vector<reached> probe(int32_t x, int32_t y);
  // Shows the case's page and checks what a press at its point reaches.
  void check_point(const point_case& c);
  // Presses and releases at the page point (x, y).
  void click_page(int32_t x, int32_t y) { click(probe_ox + x, probe_oy + y); }
  // Focuses the input box at the page point (x, y), replaces its text with
  // typed and ends the entry with Enter.
  void type_into(int32_t x, int32_t y, const std::string& typed);
};

// "x,y text" of every label shown on page `page` of game state `state`, in
// creation order.
std::vector<std::string> labels_on(int32_t state, int32_t page);
