/*
 * Creates, lists and destroys the widgets that pages are built from. Each constructor allocates a
 * record, fills it and appends it to the list of its kind, which owns it from then on; the
 * returned pointer is only a way to reach it. Kinds that display a caller's variable also store a
 * copy of its current value, against which a painter can detect a later change. The byte sets
 * given at construction decide through on_page where a widget takes part. free_gui ends all of
 * them together, so no widget pointer may be used after it.
 */
#include "frontend/platform/shared/widgets.h"

#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "foundation/text/num_text.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"

std::vector<pcheckbox_type> checkbox_list;
std::vector<pinputbox_type> inputbox_list;
std::vector<ptextbox_type> textbox_list;
std::vector<plabel_type> label_list;
std::vector<pbutton_type> button_list;
std::vector<pscrollbox_type> scrollbox_list;
std::vector<pscrollbar_type> scrollbar_list;
std::vector<pscrollarea_type> scrollarea_list;

pinputbox_type focused_inputbox = nullptr;
int32_t input_cursor = 0;
uint8_t text_entry_on = 0;
std::string cur_map_text;
std::vector<void**> gui_handles;

namespace {

// Stands in as the default hook, so gui_origin_hook can be called before a real one is installed.
void origin_none(int32_t& x, int32_t& y, int32_t& page) { x = y = page = 0; }

template <class T>
T* append(std::vector<T*>& list, T* rec) {
  list.push_back(rec);
  return rec;
}

// Deletes the records only. The variables they point to belong to others, and kinds that may own
// their text need free_text_owners instead.
template <class T>
void free_list(std::vector<T*>& list) {
  for (T* rec : list) delete rec;
  list.clear();
}

template <class T>
void free_text_owners(std::vector<T*>& list) {
  for (T* rec : list) {
    // The text must go before its record, and only when the constructor allocated it; otherwise it
    // is the caller's variable.
    if (rec->owns_text) delete rec->text;
    delete rec;
  }
  list.clear();
}

}  // namespace

gui_origin_proc gui_origin_hook = origin_none;

// For n = 10 this tests bit 2 of byte 1. A number outside 0..255 is in no set, and the range test
// comes first so that it never indexes the array.
bool byteset_has(const byteset& set, int32_t n) {
  return n >= 0 && n < 256 && (set.bytes[static_cast<size_t>(n) / 8] >> (n % 8) & 1) != 0;
}

// Numbers outside 0..255 are dropped silently, and adding a member twice changes nothing.
void byteset_add(byteset& set, int32_t n) {
  if (n >= 0 && n < 256) set.bytes[static_cast<size_t>(n) / 8] |= static_cast<uint8_t>(1u << (n % 8));
}

byteset byteset_of(std::initializer_list<int32_t> members) {
  byteset set;
  for (int32_t n : members) byteset_add(set, n);
  return set;
}

// Both sets must match; an empty set therefore keeps the widget off every page.
bool on_page(const byteset& modes, const byteset& pages, int32_t game_state, int32_t page) {
  return byteset_has(modes, game_state) && byteset_has(pages, page);
}

int32_t current_game_state() {
  const gametyp* game = pgame;
  return game ? game->game_state : gs_none;
}

// value must not be null, since it is read here, and must outlive the widget. The record starts
// with dirty false and a drawn value equal to the variable, so a first paint relies on
// invalidate_gui or a later change.
pcheckbox_type new_checkbox(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                            int32_t sprite_set, pcheckbox_type linked, uint8_t* value,
                            checkbox_change_proc on_change, int32_t user) {
  auto* c = new checkbox_type{.sprite_set = sprite_set, .value = value, .drawn_value = *value != 0,
                              .linked = linked, .on_change = on_change, .x = x, .y = y,
                              .modes = modes, .pages = pages, .user = user};
  return append(checkbox_list, c);
}

// Kinds 1 to 3 read their bound variable, which must be set. Kind 3 is cut to 64 characters in the
// returned copy only; the variable keeps its full length.
std::string inputbox_value_text(const inputbox_type& box) {
  switch (box.kind) {
    case 1: return std::to_string(*box.int_var);
    case 2: return real_to_str(*box.real_var, -99);
    case 3: return box.short_var->substr(0, short_string_max);
    default: return *box.text;
  }
}

// Only kind 0 accepts a null variable. The void pointer is cast by kind alone, so a variable of
// another type would be misread.
pinputbox_type new_inputbox(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                            int32_t width, int32_t kind, void* variable,
                            inputbox_commit_proc on_commit, int32_t user,
                            const std::string& default_text) {
  auto* b = new inputbox_type;
  b->width = width;
  b->kind = kind;
  b->on_commit = on_commit;
  b->x = x;
  b->y = y;
  b->modes = modes;
  b->pages = pages;
  b->user = user;
  if (kind == 1) b->int_var = static_cast<int32_t*>(variable);
  if (kind == 2) b->real_var = static_cast<double*>(variable);
  if (kind == 3) b->short_var = static_cast<std::string*>(variable);
  // A kind 0 box with a variable edits the caller's string directly. Every other box gets a string
  // of its own: the default text for kind 0, else the bound value as text.
  if (kind == 0 && variable) {
    b->text = static_cast<std::string*>(variable);
  } else {
    b->owns_text = true;
    b->text = new std::string(kind == 0 ? default_text : "");
    // This relies on the pointers for kinds 1 to 3 having been set above, because
    // inputbox_value_text reads through them.
    if (kind != 0) *b->text = inputbox_value_text(*b);
  }
  b->drawn_text = *b->text;
  return append(inputbox_list, b);
}

ptextbox_type new_textbox(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                          int32_t width, bool centred, int32_t style, std::string* text,
                          const std::string& default_text) {
  auto* t = new textbox_type;
  t->width = width;
  t->style = style;
  t->text = text;
  t->centred = centred;
  t->x = x;
  t->y = y;
  t->modes = modes;
  t->pages = pages;
  // A null text makes the box own a copy of default_text. With a caller's string, default_text is
  // ignored and the string must outlive the box.
  if (!text) {
    t->owns_text = true;
    t->text = new std::string(default_text);
  }
  t->drawn_text = *t->text;
  return append(textbox_list, t);
}

plabel_type new_label(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                      int32_t align, const std::string& text, int32_t font, uint8_t colour,
                      uint8_t shadow, uint8_t edge) {
  auto* l = new label_type{.align = align, .font = font, .shadow = shadow, .colour = colour,
                           .edge = edge, .text = text, .x = x, .y = y, .modes = modes,
                           .pages = pages};
  return append(label_list, l);
}

// The style's font and colours are copied into the label, so a later change to text_styles does
// not reach it. style is used directly as an index and must lie within the table.
plabel_type new_label_st(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                         int32_t align, int32_t style, const std::string& text) {
  const text_style_rec& s = text_styles[style];
  return new_label(modes, pages, x, y, align, text, s.font, s.colour, s.shadow, s.edge);
}

pbutton_type new_button(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                        int32_t sprite_set, int32_t font_up, uint8_t colour_up, uint8_t shadow_up,
                        uint8_t edge_up, int32_t font_down, uint8_t colour_down,
                        uint8_t shadow_down, uint8_t edge_down, const std::string& caption,
                        widget_code_proc on_click, int32_t user) {
  auto* b = new button_type{.sprite_set = sprite_set, .font_up = font_up, .font_down = font_down,
                            .shadow_up = shadow_up, .colour_up = colour_up, .edge_up = edge_up,
                            .shadow_down = shadow_down, .colour_down = colour_down,
                            .edge_down = edge_down, .caption = caption, .on_click = on_click,
                            .x = x, .y = y, .modes = modes, .pages = pages, .user = user};
  return append(button_list, b);
}

// Resolves two styles, one for the raised and one for the pressed look, and copies both into the
// button.
pbutton_type new_button_st(const byteset& modes, const byteset& pages, int32_t x, int32_t y,
                           int32_t sprite_set, int32_t style_up, int32_t style_down,
                           const std::string& caption, widget_code_proc on_click, int32_t user) {
  const text_style_rec& u = text_styles[style_up];
  const text_style_rec& d = text_styles[style_down];
  return new_button(modes, pages, x, y, sprite_set, u.font, u.colour, u.shadow, u.edge, d.font,
                    d.colour, d.shadow, d.edge, caption, on_click, user);
}

// value is read here and must not be null. It is not clamped to min_value..max_value, so the
// caller supplies a starting value within the range.
pscrollbox_type new_scrollbox(const byteset& modes, const byteset& pages, int32_t sprite_set,
                              int32_t kind, int32_t down_x, int32_t down_y, int32_t up_x,
                              int32_t up_y, int32_t step, int32_t min_value, int32_t max_value,
                              int32_t* value, widget_code_proc on_change, int32_t user) {
  auto* s = new scrollbox_type{.up_x = up_x, .up_y = up_y, .sprite_set = sprite_set, .kind = kind,
                               .step = step, .min_value = min_value, .max_value = max_value,
                               .value = value, .drawn_value = *value, .on_change = on_change,
                               .down_x = down_x, .down_y = down_y, .modes = modes, .pages = pages,
                               .user = user};
  return append(scrollbox_list, s);
}

pscrollbar_type new_scrollbar(const byteset& modes, const byteset& pages, int32_t frame, int32_t x,
                              int32_t y, float min_value, float max_value, float* value) {
  auto* s = new scrollbar_type{.frame = frame, .min_value = min_value, .max_value = max_value,
                               .value = value, .drawn_value = *value, .x = x, .y = y,
                               .modes = modes, .pages = pages};
  return append(scrollbar_list, s);
}

// Unlike the other constructors taking a value, this one stores the pointer without reading it, as
// an area keeps no drawn copy.
pscrollarea_type new_scrollarea(const byteset& modes, const byteset& pages, int32_t mode,
                                int32_t x, int32_t y, int32_t w, int32_t h, int32_t step,
                                int32_t min_value, int32_t max_value, int32_t* value,
                                widget_code_proc on_change, int32_t user,
                                pscrollbox_type linked) {
  auto* a = new scrollarea_type{.w = w, .h = h, .mode = mode, .linked = linked, .step = step,
                                .min_value = min_value, .max_value = max_value, .value = value,
                                .on_change = on_change, .x = x, .y = y, .modes = modes,
                                .pages = pages, .user = user};
  return append(scrollarea_list, a);
}

std::string expand_text_macro(const std::string& text) {
  // Only a text that starts with "%" and has something after it is a macro; a lone "%" is returned
  // as it stands.
  if (text.size() < 2 || text[0] != '%') return text;
  const std::string name = text.substr(1, 1000);
  const gametyp* game = pgame;
  if (name == "curplrname") {
    std::string result = text;
    if (game) {
      // The player number is checked before it indexes players, so a bad one yields an error text.
      if (game->current_player < 0 || game->current_player >= game->player_count) {
        result = "Error: bad curplr";
      } else {
        result = LangStr(kv_text(game->players[static_cast<size_t>(game->current_player)].name));
      }
    }
    // Without a game the result is still the macro itself, and that equality selects the message.
    // The "turn" macro instead returns its own text in that case.
    return result == text ? "Error: No interface" : result;
  }
  if (name == "turn") return game ? std::to_string(game->turn) : text;
  if (name == "curmapname") return cur_map_text;
  return text;
}

// Scroll areas are left out because they have no dirty mark.
void invalidate_gui() {
  for (auto* w : scrollbox_list) w->dirty = true;
  for (auto* w : scrollbar_list) w->dirty = true;
  for (auto* w : checkbox_list) w->dirty = true;
  for (auto* w : inputbox_list) w->dirty = true;
  for (auto* w : textbox_list) w->dirty = true;
  for (auto* w : label_list) w->dirty = true;
  for (auto* w : button_list) w->dirty = true;
}

// Focus and handles are cleared before the records are deleted, so none of them is left pointing
// at freed memory.
void free_gui() {
  text_entry_on = 0;
  focused_inputbox = nullptr;
  input_cursor = 0;
  // The cells stay registered afterwards, so each handle variable must outlive every later call.
  // register_gui_handle skips cells already listed, which keeps rebuilds from growing the list.
  for (void** handle : gui_handles) *handle = nullptr;
  free_list(checkbox_list);
  free_list(button_list);
  free_list(scrollbox_list);
  free_list(scrollbar_list);
  free_list(label_list);
  free_list(scrollarea_list);
  // These two kinds may own their string, so they need the variant that frees it as well.
  free_text_owners(inputbox_list);
  free_text_owners(textbox_list);
}
