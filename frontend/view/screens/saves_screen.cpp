/*
 * Paints the list of saved games and, for the slot under the pointer, a panel with that save's
 * settings. paint works in layers, background, animation, hover tint and panel, then the slots, so
 * a later layer lies over an earlier one. Both the slots and the panel read save_page_entries,
 * which must already hold the page that starts at save_list_pos. hovered_entry also writes shared
 * state: it resets save_hover once the list no longer reaches the hovered slot.
 */
#include "frontend/view/screens/saves_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "core/model/db_records.h"
#include "foundation/text/rounding.h"
#include "foundation/text/unix_time.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/blitters.h"
#include "frontend/platform/shared/dialog_layouts.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/page_state.h"
#include "frontend/view/screens/picture_helpers.h"
#include "platform/platform.h"

namespace {

constexpr int32_t saves_picture = 40;  // loadpic.png
constexpr int32_t slots = saves_per_page, slot_rows = save_list_layout.rows;
constexpr int32_t label_x = 240, indent_x = 250, value_x = 405;
constexpr uint8_t panel_outline = 2;
// The slot's texts end before the next text to their right: the title
// before the player to move, the name at the slot's edge; the panel's
// names at its outline.
constexpr int32_t title_style = 2, slot_title_w = 100, slot_name_w = 148, panel_text_w = 165;
constexpr const char* autosave_prefix = "autosave-";

// The calendar fields of a save time in local standard time.
tm local_fields(uint32_t t) {
  // The bias is in minutes and the datetime counts days, hence 1440 minutes to the day; a bias of
  // 120 moves the time back two hours. gmtime_r then splits the shifted value without applying a
  // time zone again.
  const double local = unix_to_datetime(t) - plat_timezone_bias_minutes() / 1440.0;
  const time_t seconds = static_cast<time_t>(datetime_to_unix(local));
  tm out{};
  gmtime_r(&seconds, &out);
  return out;
}

std::string two_fields(int a, int b, char sep) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%c%02d", a, sep, b);
  return buf;
}

std::string lowered(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The lines of the detail panel, one under the other: a label and, when
// given, its value.
struct panel_writer {
  ptypspr ctx;
  int32_t x0, y0;
  int32_t line = 0;
  int32_t y() const { return y0 + 60 + 16 * line; }
  void text(const std::string& label, int32_t style, int32_t x = label_x) {
    GuiText(ctx, x0 + x, y(), label, style);
    ++line;
  }
  void pair(const std::string& label, int32_t label_style, const std::string& value, int32_t value_style,
            int32_t x = label_x) {
    // The value goes first because text moves on to the next line; the other way round it would
    // land one line below its label.
    GuiTextRight(ctx, x0 + value_x, y(), value, value_style);
    text(label, label_style, x);
  }
};

std::string richness_text(int32_t level) {
  static const char* const keys[] = {"mm-poor", "mm-med", "mm-rich"};
  // A level outside 0 to 2 gives an empty value, so the keys are not read out of bounds.
  return level >= 0 && level < 3 ? LangStr(keys[level]) : std::string();
}

void draw_details(ptypspr ctx, int32_t x0, int32_t y0, const savetyp& e) {
  const rulestyp& r = e.rules;
  // Each call takes one 16-pixel line, so the order here is the order on the panel. With the
  // download notice there are 22 lines, the last at y0 + 60 + 16 * 21 = y0 + 396; the outline's
  // foot is at y0 + 410, so one more line would cross it.
  panel_writer w{ctx, x0, y0};
  w.text(fit_words(0, kv_text(e.file_name), panel_text_w), 0);
  w.text(fit_words(0, kv_text(e.game_name), panel_text_w), 0);
  if (e.no_local_copy) w.text(LangStr("not_downloaded"), 6);
  w.pair(LangStr("nxtrn"), 0, LangStr(kv_text(e.mover_name)), 3);
  w.pair(LangStr("mm-map"), 0, kv_text(e.map_name), e.map_known ? 3 : 2);
  std::string turn = std::to_string(e.turn);
  if (e.opening_turns > 0) turn += " (" + std::to_string(e.opening_turns) + ")";
  w.pair(LangStr("trn-N"), 0, turn, 3);
  w.pair(LangStr("mm-plrsgld"), 0, std::to_string(r.starting_gold), 3);
  w.pair(LangStr("mm-plrsres"), 0, std::to_string(r.deposit_amount), 3);
  w.pair(LangStr("mm-unitset"), 0, kv_text(r.unit_set), e.unitset_known ? 3 : 2);
  w.text(LangStr("mm-res"), 0);
  const char* const resources[] = {"raw", "fuel", "gold"};
  // Entry 0 of deposit_richness is skipped: raw, fuel and gold read entries 1 to 3.
  for (size_t k = 0; k < 3; ++k)
    w.pair(LangStr(resources[k]), 0, richness_text(r.deposit_richness[k + 1]), 3, indent_x);
  w.text(LangStr("rules"), 0);
  const std::pair<const char*, uint8_t> switches[] = {
      {"mm-fuel", r.fuel},           {"mm-fuelxf", r.fuel_transfer},    {"mm-dbgn", r.debug},
      {"mm-expref", r.expensive_fuel}, {"mm-spd", r.unloading_flag_2},  {"mm-sht", r.unloading_flag_1},
      {"mm-spdone", r.unloading_flag_4}, {"mm-spdlone", r.unloading_flag_8},
  };
  for (const auto& [key, on] : switches) {
    const bool debug = std::string_view(key) == "mm-dbgn";
    // The debug switch is styled the other way round: on takes style 2, as an unknown map does
    // above, and off takes 3. The other switches take 3 when on and 6 when off.
    const int32_t style = debug ? (on ? 2 : 3) : (on ? 3 : 6);
    w.pair(LangStr(key), style, on ? "+" : "-", 0);
  }
}

// The hovered slot's entry; null past the page or the list, which also
// forgets the hover.
const savetyp* hovered_entry() {
  const int32_t count = psysrec ? psysrec->shown_saved_game_count : 0;
  // With 13 saves and the list at 10, three slots are filled, so hover 2 stays and hover 3 becomes
  // -1. The reset comes before the range check, which then returns null for it.
  if (count - save_list_pos <= save_hover) save_hover = -1;
  if (save_hover < 0 || save_hover >= slots) return nullptr;
  return save_page_entries[static_cast<size_t>(save_hover)];
}

// A slot's title: the game name, cut at a word when need be, and its turn,
// which stays whole, before the name of the player to move.
std::string slot_title(const savetyp& e) {
  const std::string turn = "(" + std::to_string(e.turn) + ")";
  return fit_words(title_style, kv_text(e.game_name), slot_title_w - TextWidth(text_styles[title_style].font, turn)) + turn;
}

void draw_slot(ptypspr ctx, int32_t x0, int32_t y0, int32_t s) {
  // Slots run down the first column, then the second: with five rows, slot 7 is column 1, row 2.
  // At list position 10 it stands for index 17 and shows the number 18.
  const int32_t c = s / slot_rows, r = s % slot_rows;
  const int32_t i = save_list_pos + r + slot_rows * c;
  const int32_t sx = x0 + save_text_dx * c, sy = y0 + save_list_layout.dy * r;
  const int32_t mark = i == save_selected ? 5 : 7;
  Font1TextCentered(ctx, sx + 39, sy + 62, std::to_string(i + 1), mark);
  const savetyp* e = save_page_entries[static_cast<size_t>(s)];
  if (!e) return;
  GuiText(ctx, sx + 163, sy + 65, LangStr(kv_text(e->mover_name)).substr(0, 6), 3);
  GuiText(ctx, sx + 60, sy + 65, slot_title(*e), title_style);
  // An unknown map or unit set outranks a missing local copy, so a save with both shows style 2.
  const int32_t name_style = !e->map_known || !e->unitset_known ? 2 : e->no_local_copy ? 6 : 3;
  GuiText(ctx, sx + 60, sy + 88, fit_words(name_style, shown_save_name(*e), slot_name_w), name_style);
  GuiText(ctx, sx + 22, sy + 80, save_date_text(e->save_time), mark);
  GuiText(ctx, sx + 22, sy + 90, save_clock_text(e->save_time), mark);
}

void paint(ptypspr ctx) {
  int32_t x0 = 0, y0 = 0, page = 0;
  frame_origin(x0, y0, page);
  if (bg_redraw) {
    PutSpriteTransparent(ctx, frame_sprs[saves_picture], x0, y0, 0);
    GuiTextCentered(ctx, x0 + 316, y0 + 13, LangStr("mm-nam-mpg1"), 2);
  }
  const shortvid8typ& anim = saveload_anim;
  // speed is the milliseconds a frame lasts; it and frame_count must be positive, as both divide
  // below. At speed 100 with 8 frames, 1250 ms gives 12 % 8, frame 4.
  if (anim.loaded && anim.speed > 0 && anim.frame_count > 0) {
    const int64_t ms = round_even(frame_time * 1000);
    PutAnimFrame(ctx, anim, x0 + 255, y0 + 104, static_cast<int32_t>(ms / anim.speed % anim.frame_count));
  }
  // The tint and the panel go down before the slot texts, so the texts stand on the tinted cell.
  if (const savetyp* e = hovered_entry()) {
    TintRect(ctx, x0 + cell_x(save_list_layout, save_hover / slot_rows), y0 + cell_y(save_list_layout, save_hover % slot_rows),
             save_list_layout.w, save_list_layout.h, 0);
    TintRect(ctx, x0 + 230, y0 + 50, 180, 360, 0);
    DrawBox(ctx, x0 + 230, y0 + 50, x0 + 410, y0 + 410, panel_outline);
    draw_details(ctx, x0, y0, *e);
  }
  if (!psysrec || psysrec->shown_saved_game_count <= 0) return;
  for (int32_t s = 0; s < slots; ++s) draw_slot(ctx, x0, y0, s);
}

}  // namespace

std::string save_date_text(uint32_t t) {
  const tm f = local_fields(t);
  // tm_mon counts from 0, so January needs the 1 added.
  return two_fields(f.tm_mday, f.tm_mon + 1, '/');
}

std::string save_clock_text(uint32_t t) {
  const tm f = local_fields(t);
  return two_fields(f.tm_hour, f.tm_min, ':');
}

std::string shown_save_name(const savetyp& e) {
  std::string name = LangStr(kv_text(e.file_name));
  const size_t ext = name.find(".kvs");
  if (ext != std::string::npos) name.resize(ext);
  // The core writes its automatic saves as "Autosave-"; the prefix matches
  // in any case.
  if (lowered(name).find(autosave_prefix) != std::string::npos)
    name = LangStr(autosave_prefix) + name.substr(std::min(name.size(), std::string_view(autosave_prefix).size()));
  return name;
}

void draw_saves_screen(ptypspr ctx) {
  try {
    paint(ctx);
  } catch (...) {
    // A failure skips the rest of this frame; the next frame tries again.
  }
}
