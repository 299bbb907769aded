// The retained widgets of every page and dialog: eight plain record kinds,
// each on the heap and reached through one creation-ordered list per kind.
// A widget takes part (is painted, is hit) only when the game state is in its
// `modes` and the page id in its `pages`; it shows a variable it does not own
// and repaints when that differs from what it last painted or when it is
// marked dirty. Records live from their constructor to the next free_gui.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/graphics/gui_assets.h"

// A set of 0..255: number n is bit n mod 8 of byte n div 8.
struct byteset {
  std::array<uint8_t, 32> bytes{};
};
bool byteset_has(const byteset& set, int32_t n);
void byteset_add(byteset& set, int32_t n);
byteset byteset_of(std::initializer_list<int32_t> members);

struct checkbox_type;
using pcheckbox_type = checkbox_type*;
struct inputbox_type;
using pinputbox_type = inputbox_type*;
struct scrollbox_type;
using pscrollbox_type = scrollbox_type*;

using checkbox_change_proc = void (*)(int32_t user, bool value);
using inputbox_commit_proc = void (*)(pinputbox_type box);
using widget_code_proc = void (*)(int32_t user, int32_t code);

// Every drawn kind carries `dirty`: invalidate_gui sets it so the next paint
// draws the widget whatever its value, and painting clears it.
struct checkbox_type {
  int32_t sprite_set = 0;
  uint8_t* value = nullptr;
  bool drawn_value = false;
  pcheckbox_type linked = nullptr;
  checkbox_change_proc on_change = nullptr;
  bool enabled = true;
  bool dirty = false;
  int32_t x = 0, y = 0;
  byteset modes, pages;
  int32_t user = 0;
};

// kind: 0 string, 1 integer, 2 real, 3 short string of at most 64 characters.
struct inputbox_type {
  int32_t width = 0;
  int32_t kind = 0;
  int32_t* int_var = nullptr;
  double* real_var = nullptr;
  std::string* short_var = nullptr;
  std::string* text = nullptr;
  std::string drawn_text;
  bool focused = false;
  bool enabled = true;
  bool password = false;  // shown as one "*" per character
  bool dirty = false;
  inputbox_commit_proc on_commit = nullptr;
  bool owns_text = false;
  int32_t x = 0, y = 0;
  byteset modes, pages;
  int32_t user = 0;
};
constexpr size_t short_string_max = 64;

struct textbox_type {
  int32_t width = 0;
  int32_t style = 0;
  std::string* text = nullptr;
  std::string drawn_text;
  bool centred = false;
  bool owns_text = false;
  bool visible = true;
  bool dirty = false;
  int32_t x = 0, y = 0;
  byteset modes, pages;
};
using ptextbox_type = textbox_type*;

// align: 0 text starts at x, 1 centred on x, 2 ends at x.
struct label_type {
  int32_t align = 0;
  int32_t font = 0;
  uint8_t shadow = 0, colour = 0, edge = 0;
  std::string text;
  bool dirty = true;
  bool visible = true;
  int32_t x = 0, y = 0;
  byteset modes, pages;
};
using plabel_type = label_type*;

struct button_type {
  int32_t sprite_set = 0;
  int32_t font_up = 0, font_down = 0;
  uint8_t shadow_up = 0, colour_up = 0, edge_up = 0;
  uint8_t shadow_down = 0, colour_down = 0, edge_down = 0;
  std::string caption;
  bool drawn_pressed = false;
  bool pressed = false;
  bool enabled = true;
  bool dirty = false;
  widget_code_proc on_click = nullptr;
  int32_t x = 0, y = 0;
  byteset modes, pages;
  int32_t user = 0;
};
using pbutton_type = button_type*;

// on_change direction: 1 after a decrease, 2 after an increase.
struct scrollbox_type {
  bool enabled = true;
  int32_t up_x = 0, up_y = 0;
  int32_t sprite_set = 0;
  int32_t kind = 0;
  int32_t step = 1;
  int32_t min_value = 0, max_value = 0;
  int32_t* value = nullptr;
  int32_t drawn_value = 0;
  widget_code_proc on_change = nullptr;
  int32_t down_state = 0, up_state = 0;
  int32_t down_x = 0, down_y = 0;
  bool dirty = false;
  byteset modes, pages;
  int32_t user = 0;
};

struct scrollbar_type {
  int32_t frame = 0;
  float min_value = 0, max_value = 1;
  float* value = nullptr;
  float drawn_value = 0;
  bool dirty = false;
  int32_t x = 0, y = 0;
  byteset modes, pages;
};
using pscrollbar_type = scrollbar_type*;

// mode >= 0 allows dragging; |mode| 1 the wheel adds step x delta, 2 subtracts it.
struct scrollarea_type {
  int32_t w = 0, h = 0;
  int32_t mode = 0;
  pscrollbox_type linked = nullptr;
  int32_t step = 1;
  int32_t min_value = 0, max_value = 0;
  int32_t* value = nullptr;
  widget_code_proc on_change = nullptr;
  int32_t x = 0, y = 0;
  byteset modes, pages;
  int32_t user = 0;
};
using pscrollarea_type = scrollarea_type*;

extern std::vector<pcheckbox_type> checkbox_list;
extern std::vector<pinputbox_type> inputbox_list;
extern std::vector<ptextbox_type> textbox_list;
extern std::vector<plabel_type> label_list;
extern std::vector<pbutton_type> button_list;
extern std::vector<pscrollbox_type> scrollbox_list;
extern std::vector<pscrollbar_type> scrollbar_list;
extern std::vector<pscrollarea_type> scrollarea_list;

extern pinputbox_type focused_inputbox;
extern int32_t input_cursor;    // characters before the caret
extern uint8_t text_entry_on;   // keys go to the focused input box
// The name of the map chosen on the map list (the "%curmapname" macro).
extern std::string cur_map_text;

// Page origin and current page id.
using gui_origin_proc = void (*)(int32_t& x, int32_t& y, int32_t& page);
extern gui_origin_proc gui_origin_hook;  // default: origin (0, 0), page 0

// The page builders' handles: each registered cell is set to null by free_gui.
// A cell registered again (every rebuild registers its handles) is kept once.
extern std::vector<void**> gui_handles;
template <class T>
void register_gui_handle(T*& handle) {
  void** cell = reinterpret_cast<void**>(&handle);
  if (std::find(gui_handles.begin(), gui_handles.end(), cell) == gui_handles.end()) gui_handles.push_back(cell);
}

// The page rule: the current game state and page id (both below 256) are in
// the widget's sets.
bool on_page(const byteset& modes, const byteset& pages, int32_t game_state, int32_t page);
// The current game state (0 without a game record).
int32_t current_game_state();

pcheckbox_type new_checkbox(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                            int32_t sprite_set, pcheckbox_type linked, uint8_t* value,
                            checkbox_change_proc on_change, int32_t user);
// variable: null (kind 0 only) or a pointer to std::string, int32_t, double
// or std::string (short) by kind.
pinputbox_type new_inputbox(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                            int32_t width, int32_t kind, void* variable,
                            inputbox_commit_proc on_commit, int32_t user,
                            const std::string& default_text);
ptextbox_type new_textbox(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                          int32_t width, bool centred, int32_t style, std::string* text,
                          const std::string& default_text);
plabel_type new_label(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                      int32_t align, const std::string& text, int32_t font, uint8_t colour,
                      uint8_t shadow, uint8_t edge);
plabel_type new_label_st(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                         int32_t align, int32_t style, const std::string& text);
pbutton_type new_button(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                        int32_t sprite_set, int32_t font_up, uint8_t colour_up, uint8_t shadow_up,
                        uint8_t edge_up, int32_t font_down, uint8_t colour_down,
                        uint8_t shadow_down, uint8_t edge_down, const std::string& caption,
                        widget_code_proc on_click, int32_t user);
pbutton_type new_button_st(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                           int32_t sprite_set, int32_t style_up, int32_t style_down,
                           const std::string& caption, widget_code_proc on_click, int32_t user);
pscrollbox_type new_scrollbox(const byteset& modes, const byteset& pages, int32_t sprite_set,
                              int32_t kind, int32_t down_x, int32_t down_y, int32_t up_x,
                              int32_t up_y, int32_t step, int32_t min_value, int32_t max_value,
                              int32_t* value, widget_code_proc on_change, int32_t user);
pscrollbar_type new_scrollbar(const byteset& modes, const byteset& pages, int32_t frame, int32_t x,
                              int32_t y, float min_value, float max_value, float* value);
pscrollarea_type new_scrollarea(const byteset& modes, const byteset& pages, int32_t mode,
                                int32_t x, int32_t y, int32_t w, int32_t h, int32_t step,
                                int32_t min_value, int32_t max_value, int32_t* value,
                                widget_code_proc on_change, int32_t user,
                                pscrollbox_type linked);

// The shown text of a label, text box or caption: "%name" macros expanded.
std::string expand_text_macro(const std::string& text);
// The text of a bound value as an input box shows it.
std::string inputbox_value_text(const inputbox_type& box);
// Marks every widget for repainting at its next paint.
void invalidate_gui();
// Ends every focus, clears the handles and destroys every widget.
void free_gui();
