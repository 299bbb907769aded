/*
 * Turns mouse and key events into changes of the widgets' bound values. Each handler first takes
 * the current page's origin, id and game state, and then walks the widget lists, skipping widgets
 * that do not belong to that page. A press marks buttons and arrows, and the release in mupint
 * carries out the click or step; scroll bars and areas follow the pointer directly. Text entry is
 * shared state: text_entry_on, focused_inputbox and input_cursor have to agree, and keyint feeds
 * the focused box while entry is on.
 */
#include "frontend/ui/widgets/widget_input.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/compare.h"
#include "foundation/text/num_text.h"
#include "foundation/text/rounding.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/platform/services/program_events.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/services/sound.h"

namespace {

constexpr int32_t key_backspace = 8;

// A snapshot taken once per event, so all widgets in one pass are tested against the same page
// even if a callback switches it.
struct page_at {
  int32_t ox = 0, oy = 0, page = 0, state = 0;
  bool has(const byteset& modes, const byteset& pages) const {
    return on_page(modes, pages, state, page);
  }
};

page_at current_page() {
  page_at p;
  p.state = current_game_state();
  gui_origin_hook(p.ox, p.oy, p.page);
  return p;
}

// Width and height of frame 0 of a GUI strip: the hit box of its widget.
bool strip_size(int32_t strip, int32_t& w, int32_t& h) {
  // A strip without a picture has no hit box, so its widget cannot be pressed.
  ptypspr spr = strip_frame(strip, 0);
  if (!spr) return false;
  w = spr->width;
  h = spr->height;
  return true;
}

bool hit_strip(int32_t strip, int32_t left, int32_t top, int32_t x, int32_t y) {
  int32_t w = 0, h = 0;
  return strip_size(strip, w, h) && in_rect(x, y, left, top, w, h);
}

bool hit_inputbox(const page_at& p, const inputbox_type& b, int32_t x, int32_t y) {
  return in_rect(x, y, p.ox + b.x, p.oy + b.y, b.width + 2 * inputbox_border, 23);
}

template <class T>
void clamp_value(T& v, T lo, T hi) {
  // The lower bound is applied last and therefore wins if the range is reversed.
  if (v > hi) v = hi;
  if (v < lo) v = lo;
}

// Sets a scroll bar under the pointer from its x; true when it was hit.
bool drag_scrollbar(const page_at& p, scrollbar_type& s, int32_t x, int32_t y) {
  ptypspr track = frame_sprite(s.frame);
  ptypspr knob = frame_sprite(s.frame + 1);
  if (!track || !knob) return false;
  const int32_t left = p.ox + s.x;
  // The sensitive band is as high as the knob and centred on the bar's y.
  if (!in_rect(x, y, left, p.oy + s.y - knob->height / 2, track->width, knob->height)) return false;
  // The pointer's share of the track is mapped onto the range: 50 pixels into a 200 pixel track
  // with range 0 to 1 gives 0.25. The far edge counts as a hit, and the clamp holds the result
  // inside the range.
  float v = static_cast<float>(s.min_value + static_cast<double>(x - left) / track->width *
                                                 (static_cast<double>(s.max_value) - s.min_value));
  clamp_value(v, s.min_value, s.max_value);
  *s.value = v;
  request_redraw();
  return true;
}

// After a drag or notch changed an area's value from old.
void area_changed(scrollarea_type& a, int32_t old) {
  // The callback runs only for a real change, while the redraw is requested either way.
  if (*a.value != old && a.on_change) a.on_change(a.user, 1);
  request_redraw();
  if (a.linked) {
    a.linked->dirty = true;
    a.linked->down_state = a.linked->up_state = 0;
  }
}

void commit_box(pinputbox_type box) {
  // Direction 0 writes the text into the bound variable. This comes before the callers run
  // on_commit, so the callback finds the new value there.
  sync_inputbox(box, 0);
  text_entry_on = 0;
}

// A box that left the page while it was being edited stops taking keys.
void end_hidden_entry(const page_at& p) {
  pinputbox_type box = focused_inputbox;
  // focused_inputbox keeps its pointer after an entry ends; text_entry_on is what says whether the
  // box still takes keys.
  if (!text_entry_on || !box || p.has(box->modes, box->pages)) return;
  box->focused = false;
  commit_box(box);
  if (box->on_commit) box->on_commit(box);
}

// Inserts the printable bytes of text at the caret, as many as the box has
// room for.
void paste_into(inputbox_type& box, const std::string& text) {
  std::string clean;
  // Compared as unsigned bytes, so letters above 127 are kept and only control characters such as
  // line breaks are dropped.
  for (char c : text)
    if (static_cast<uint8_t>(c) >= 32) clean += c;
  const auto room = static_cast<size_t>(std::max(0, box.width / 8));
  // Guards the unsigned subtraction. A box 100 wide has room for 12 bytes: with 9 present 3 more
  // fit, and with 13 present none do.
  const size_t free = room > box.text->size() ? room - box.text->size() : 0;
  clean.resize(std::min(clean.size(), free));
  box.text->insert(static_cast<size_t>(input_cursor), clean);
  input_cursor += static_cast<int32_t>(clean.size());
}

void edit_key(inputbox_type& box, int32_t key, uint32_t flags) {
  std::string& text = *box.text;
  const auto len = static_cast<int32_t>(text.size());
  // The text may have changed since the last key, and the erase and insert calls below need a
  // caret inside it.
  input_cursor = std::clamp(input_cursor, 0, len);
  switch (key) {
    case key_backspace:
      if (input_cursor > 0) text.erase(static_cast<size_t>(--input_cursor), 1);
      return;
    case key_enter:
    case key_esc:
      commit_box(&box);
      if (box.on_commit) box.on_commit(&box);
      return;
    case key_up: input_cursor = 0; return;
    case key_down: input_cursor = len; return;
    case key_right: input_cursor = std::min(input_cursor + 1, len); return;
    case key_left: input_cursor = std::max(input_cursor - 1, 0); return;
    default: break;
  }
  // Handled before typed_char, which would otherwise insert a plain v.
  if (key == 'v' && (flags & kf_ctrl)) {
    std::string clip;
    if (ui_hooks.clipboard_text(clip)) paste_into(box, clip);
    return;
  }
  const uint8_t c = typed_char(key, flags);
  // The limit is not rounded here: at a width of 100 it is 12.5, so a thirteenth typed character
  // is accepted and a fourteenth is not.
  if (c == 0 || static_cast<double>(text.size()) >= box.width / 8.0) return;
  text.insert(static_cast<size_t>(input_cursor), 1, static_cast<char>(c));
  ++input_cursor;
}

}  // namespace

uint8_t typed_char(int32_t key, uint32_t flags) {
  const bool shift = (flags & kf_shift) != 0;
  // The three tables run in parallel, so entries must be added to all of them at the same
  // position. Key 191 is entry 3: a slash, or a question mark with shift.
  static constexpr int32_t device_keys[] = {186, 188, 190, 191, 192, 219, 220, 221, 222};
  static constexpr char device_plain[] = ";,./`[\\]'";
  static constexpr char device_shift[] = ":<>?~{|}\"";
  for (size_t i = 0; i < std::size(device_keys); ++i)
    if (key == device_keys[i]) return static_cast<uint8_t>(shift ? device_shift[i] : device_plain[i]);
  // Zero means that the key types nothing; edit_key then leaves the text alone.
  if (key < 32 || key > 128) return 0;
  auto c = static_cast<uint8_t>(key);
  if (!shift) return c;
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  // Also parallel tables, in the US keyboard's arrangement: shift and 2 give @. A character not
  // listed is returned unchanged.
  static constexpr char plain[] = "',-./;=[\\]`1234567890";
  static constexpr char shifted[] = "\"<_>?:+{|}~!@#$%^&*()";
  for (size_t i = 0; plain[i]; ++i)
    if (c == static_cast<uint8_t>(plain[i])) return static_cast<uint8_t>(shifted[i]);
  return c;
}

void sync_inputbox(pinputbox_type box, int32_t direction) {
  // Only kinds 1 to 3 have a separate variable; for any other kind the text itself is the value.
  if (box->kind < 1 || box->kind > 3) return;
  if (direction == 1) {
    *box->text = inputbox_value_text(*box);
  } else if (direction == 0) {
    if (box->kind == 1) *box->int_var = str_to_int(*box->text);
    if (box->kind == 2) *box->real_var = str_to_real(*box->text);
    if (box->kind == 3) *box->short_var = box->text->substr(0, short_string_max);
  }
}

void refresh_inputboxes() {
  const page_at p = current_page();
  for (auto* b : inputbox_list)
    if (p.has(b->modes, b->pages)) sync_inputbox(b, 1);
}

bool mdownint(uint32_t, int32_t x, int32_t y) {
  const page_at p = current_page();
  end_hidden_entry(p);
  // A press during text entry counts as taken even if it hits nothing. Hits on check boxes,
  // arrows, bars and buttons do not set the result themselves.
  bool taken = text_entry_on != 0;
  for (auto* c : checkbox_list) {
    if (!c->enabled || !p.has(c->modes, c->pages) || !hit_strip(c->sprite_set, p.ox + c->x, p.oy + c->y, x, y))
      continue;
    ui_hooks.play_sound(snd_checkbox);
    *c->value = !*c->value;
    // The linked box is flipped, not copied, so a pair that starts out opposite stays opposite.
    if (c->linked) *c->linked->value = !*c->linked->value;
    if (c->on_change) c->on_change(c->user, *c->value != 0);
    request_redraw();
  }
  for (auto* s : scrollbox_list) {
    if (!s->enabled || !p.has(s->modes, s->pages)) continue;
    if (hit_strip(s->sprite_set, p.ox + s->down_x, p.oy + s->down_y, x, y)) {
      ui_hooks.play_sound(snd_arrow);
      // Only marks the arrow as pressed; the value changes on release, in mupint.
      s->down_state = 1;
      s->up_state = 0;
      request_redraw();
    }
    if (hit_strip(s->sprite_set, p.ox + s->up_x, p.oy + s->up_y, x, y)) {
      ui_hooks.play_sound(snd_arrow);
      s->down_state = 0;
      s->up_state = 1;
      request_redraw();
    }
  }
  for (auto* s : scrollbar_list)
    if (p.has(s->modes, s->pages) && drag_scrollbar(p, *s, x, y)) ui_hooks.play_sound(snd_arrow);
  for (auto* b : inputbox_list) {
    if (!b->focused || !p.has(b->modes, b->pages) || hit_inputbox(p, *b, x, y)) continue;
    b->focused = false;
    taken = true;
    commit_box(b);
    if (focused_inputbox && focused_inputbox->on_commit) focused_inputbox->on_commit(focused_inputbox);
  }
  for (auto* b : inputbox_list) {
    if (!b->enabled || !p.has(b->modes, b->pages) || !hit_inputbox(p, *b, x, y)) continue;
    // Every other box loses focus first, so that at most one is focused.
    for (auto* other : inputbox_list) other->focused = false;
    b->focused = true;
    text_entry_on = 1;
    // The text is refreshed from the variable before its length is used to put the caret at the
    // end.
    sync_inputbox(b, 1);
    input_cursor = static_cast<int32_t>(b->text->size());
    focused_inputbox = b;
    return true;
  }
  for (auto* b : button_list) {
    if (!b->enabled || !p.has(b->modes, b->pages) || !hit_strip(b->sprite_set, p.ox + b->x, p.oy + b->y, x, y))
      continue;
    ui_hooks.play_sound(snd_button);
    // The click itself waits for the release, so the player can still move off the button to
    // cancel it.
    b->pressed = true;
    request_redraw();
  }
  return taken;
}

bool mmoveint(uint32_t flags, int32_t x, int32_t y) {
  if (!(flags & kf_lbutton)) return false;
  const page_at p = current_page();
  bool moved = false;
  for (auto* s : scrollbar_list)
    if (p.has(s->modes, s->pages) && drag_scrollbar(p, *s, x, y)) moved = true;
  for (auto* a : scrollarea_list) {
    // A negative mode shuts out dragging only; the wheel reads the absolute value and still works.
    if (a->mode < 0 || !p.has(a->modes, a->pages) || !in_rect(x, y, p.ox + a->x, p.oy + a->y, a->w, a->h))
      continue;
    const int32_t old = *a->value;
    const double share = static_cast<double>(x - (p.ox + a->x)) / a->w;
    // An area 200 wide with range 0 to 20, hit 50 pixels from its left edge, gets 5. The value is
    // clamped in 64 bits before it is narrowed.
    int64_t v = round_even(a->min_value + share * (static_cast<double>(a->max_value) - a->min_value));
    clamp_value<int64_t>(v, a->min_value, a->max_value);
    *a->value = static_cast<int32_t>(v);
    area_changed(*a, old);
    moved = true;
  }
  return moved;
}

bool mwheelint(uint32_t, int32_t x, int32_t y, int32_t delta) {
  const page_at p = current_page();
  bool taken = false;
  for (auto* a : scrollarea_list) {
    if (!p.has(a->modes, a->pages) || !in_rect(x, y, p.ox + a->x, p.oy + a->y, a->w, a->h)) continue;
    const int32_t old = *a->value;
    int64_t v = old;
    const int64_t notch = static_cast<int64_t>(a->step) * delta;
    // The mode sets the wheel's direction: with value 10, step 3 and delta -1, mode 1 gives 7 and
    // mode 2 gives 13, before clamping. Any other mode keeps the value, though the event still
    // counts as taken.
    if (std::abs(a->mode) == 1) v += notch;
    if (std::abs(a->mode) == 2) v -= notch;
    clamp_value<int64_t>(v, a->min_value, a->max_value);
    *a->value = static_cast<int32_t>(v);
    area_changed(*a, old);
    taken = true;
  }
  return taken;
}

bool mupint(uint32_t, int32_t x, int32_t y) {
  try {
    const page_at p = current_page();
    for (auto* b : button_list) {
      if (!b->enabled || !b->pressed) continue;
      // Cleared wherever the pointer is released, so a button never stays down; on_click follows
      // only if the pointer is still over it.
      b->pressed = false;
      if (p.has(b->modes, b->pages) && hit_strip(b->sprite_set, p.ox + b->x, p.oy + b->y, x, y)) {
        // The callback may rebuild every widget: nothing here touches them after it.
        if (b->on_click) b->on_click(b->user, 0);
        return true;
      }
      request_redraw();
    }
    bool result = false;
    for (auto* s : scrollbox_list) {
      if (!s->enabled || !p.has(s->modes, s->pages)) continue;
      // Only the bound in the direction of travel is applied: a value of 12 above a maximum of 10
      // steps down to 11, not straight to 10.
      auto step = [&](int64_t delta, int32_t code) {
        const int32_t old = *s->value;
        int64_t v = old + delta;
        if (delta < 0 && v < s->min_value) v = s->min_value;
        if (delta > 0 && v > s->max_value) v = s->max_value;
        *s->value = static_cast<int32_t>(v);
        if (*s->value != old && s->on_change) s->on_change(s->user, code);
        // After the callback, so the input boxes also show values that it changed.
        refresh_inputboxes();
        result = true;
      };
      if (hit_strip(s->sprite_set, p.ox + s->down_x, p.oy + s->down_y, x, y)) step(-int64_t{s->step}, 1);
      if (hit_strip(s->sprite_set, p.ox + s->up_x, p.oy + s->up_y, x, y)) step(s->step, 2);
      // Both arrows are released for every enabled scroll box on the page, hit or not.
      s->down_state = s->up_state = 0;
      request_redraw();
    }
    return result;
  } catch (...) {
    // Exceptions from the callbacks end here as a fatal error report and do not reach the caller
    // of the handler.
    graphics_fatal_error("VKEDraws", "mupint");
    return false;
  }
}

bool keyint(int32_t key, uint32_t flags) {
  // First, so that a key cannot land in a box whose page is gone.
  end_hidden_entry(current_page());
  if (!text_entry_on || !focused_inputbox) return false;
  utinfo_dirty = map_dirty = units_dirty = minimap_dirty = 1;
  request_redraw();
  edit_key(*focused_inputbox, key, flags);
  // While a box is being edited every key is consumed, even one that changes nothing.
  return true;
}
