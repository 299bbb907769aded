/*
 * Draws and presents one frame and routes input events. FrameCallback wraps draw_frame, which does
 * the bookkeeping in BeginFrame, locks the screen, advances the palette and clocks, chooses the
 * backdrop, runs the painter for the game state and then the overlays, and flips. BeginFrame
 * compares the state and frame menu with those of the previous frame and sets the redraw flags;
 * its result also tells some painters whether the saved cursor area still fits the canvas.
 */
#include "frontend/platform/spine/frame_callback.h"

#include <cstring>
#include <new>
#include <string>

#include "core/model/game_states.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/ui/widgets/widget_painting.h"
#include "frontend/view/frame/frame_fixed.h"
#include "frontend/view/frame/frame_live.h"
#include "frontend/view/map/game_painter.h"
#include "frontend/view/map/map_palette.h"
#include "frontend/view/screens/page_dispatch.h"
#include "frontend/view/screens/player_list.h"


namespace {

// What every page state draws first: the area under the last cursor put
// back (not on a canvas just cleared), the plain pointer, the backdrop.
void page_backdrop(ptypspr canvas, bool restore_cursor) {
  if (restore_cursor) RestoreCursorArea(canvas);
  cursor_index = 0;
  Draw_Framebase(canvas, show_fps);
}

void DrawMenuState(ptypspr canvas) {
  page_backdrop(canvas, true);
  DrawFramemnu(canvas);
  draw_gui(canvas);
}

void DrawHandoverState(ptypspr canvas, bool state_changed) {
  page_backdrop(canvas, !state_changed);
  draw_etmnu(canvas);
  draw_gui(canvas);
}

void DrawSetupState(ptypspr canvas, bool state_changed) {
  page_backdrop(canvas, !state_changed);
  Draw_Framedyn(canvas, mouse_x, mouse_y);
  DrawFramemnu(canvas);
  draw_gui(canvas);
}

void DrawLoadingState(ptypspr canvas) {
  // With -1 DrawSoftwareCursor returns at once, so a loading frame shows no pointer and saves no
  // area under it.
  cursor_index = -1;
  Draw_Framebase(canvas, show_fps);
  Draw_Framedyn(canvas, mouse_x, mouse_y);
  draw_loading_box(canvas);
}

void paint_state(ptypspr canvas, double time, double dt, bool state_changed) {
  if (loading_active) {
    DrawLoadingState(canvas);
    return;
  }
  switch (pgame->game_state) {
    case gs_none: DrawMenuState(canvas); break;
    case gs_play: DrawGameState(canvas, time, dt); break;
    case gs_handover: DrawHandoverState(canvas, state_changed); break;
    case gs_setup: DrawSetupState(canvas, state_changed); break;
    default: break;
  }
}

void frame_helpers(double dt) {
  cycle_palette();
  SetPalette();
  if (ShowSystemCursor(-1) != grpcfg.system_cursor) ShowSystemCursor(grpcfg.system_cursor);
  palette_clock += dt;
  click_clock += dt;
}

void draw_frame(double time, double dt) {
  ptypspr canvas = &screen_spr;
  const bool state_changed = BeginFrame(canvas, time, dt);
  // Without the lock nothing is painted or flipped and the palette and click clocks stand still,
  // though BeginFrame has already counted the frame.
  if (!LockScreen()) return;
  frame_helpers(dt);
  backdrop_index = ChooseBackdrop(pgame->game_state, frame_menu_id, loading_active);
  paint_state(canvas, time, dt, state_changed);
  DrawOverlays(canvas);
  UnlockScreen();
  FlipScreen();
}

}  // namespace

bool BeginFrame(ptypspr canvas, double time, double dt) {
  request_redraw();
  ++frame_count;
  frame_time = time;
  frame_delta = dt;
  // MainLoop sets frame_count back to 0 about once a second, so at 35 frames a second this ticks
  // at 10, 20 and 30, then at 10 again.
  if (frame_count % 10 == 0) SoundTick();
  if (reactivated) {
    reactivated = 0;
    request_redraw();
    bg_redraw = menu_redraw = units_dirty = map_dirty = 1;
  }
  const int32_t state = pgame->game_state;
  const bool state_changed = state != last_game_state;
  if (state_changed) {
    // The canvas holds one byte per pixel, so 800 by 600 clears 480000 bytes; a canvas without
    // pixels is skipped.
    if (canvas->pixels != nullptr)
      std::memset(canvas->pixels, 0, static_cast<size_t>(canvas->width) * canvas->height);
    request_redraw();
    bg_redraw = menu_redraw = 1;
  }
  // A new menu in the same state repaints the background and menu but does not clear the canvas.
  if (frame_menu_id != last_frame_menu) bg_redraw = menu_redraw = 1;
  if (redraw_requested()) {
    bg_redraw = menu_redraw = 1;
    invalidate_gui();
  } else if (bg_redraw || menu_redraw) {
    invalidate_gui();
  }
  // Stored only after both comparisons; any earlier, a change would never be seen.
  last_game_state = state;
  last_frame_menu = frame_menu_id;
  return state_changed;
}

// The loading flag wins over the state: gs_setup with fm_shop gives 10, but 2 while loading.
int32_t ChooseBackdrop(int32_t game_state, int32_t menu_id, uint8_t loading) {
  if (loading) return 2;
  switch (game_state) {
    case gs_none:
      switch (menu_id) {
        case fm_newgame:
        case fm_unitset: return 6;
        case fm_options: return 5;
        case fm_mainmenu: return 1;
        case fm_loadgame: return 7;
        default: return 3;
      }
    case gs_handover: return 3;
    case gs_setup: return menu_id == fm_clansel ? 4 : menu_id == fm_shop ? 10 : 3;
    default: return 1;
  }
}

void FrameCallback(double time, double dt) {
  std::string reason;
  try {
    draw_frame(time, dt);
    // A good frame leaves here; what follows the try block runs only after an exception.
    return;
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
  } catch (...) {
    reason = "a frame could not be drawn";
  }
  ShowErrorBox("Kvr: " + LangStr("crerr") + "\n\r" + LangStr("errcont"), LangStr("err"));
  halt_program_saying(1, "Kvr: " + reason);
}

void EventCallback(int32_t kind, int32_t x, int32_t y, int32_t key, uint32_t flags) {
  if (kind == ev_quit) {
    RequestExit();
    return;
  }
  dispatch_input_event(kind, x, y, key, flags);
}
