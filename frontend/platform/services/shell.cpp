/*
 * Logs, shows errors, and ends a game or the whole program for the rest of the front end.
 * ShowErrorBox sets shared box state and writes one log line; ReportError and FatalError build on
 * it and add a picture of the canvas, and FatalError then ends the process. A game is left through
 * VKE_HaltGame, which uses ExitToMenu; the program is left through ResetProg, whose steps depend
 * on their order.
 */
#include "frontend/platform/services/shell.h"

#include <cstdio>
#include <cstdlib>

#include "core/commands/facade.h"
#include "core/model/game_states.h"
#include "foundation/codecs/bmp.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/unit_graphics.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/services/redraw_flags.h"
#include "frontend/platform/services/sound.h"

std::string error_box_title;
std::string error_box_text;
uint8_t exit_requested = 0;

namespace {

constexpr const char* crash_picture = "/kvrruntime/crash.bmp";
constexpr const char* error_picture = "/kvrruntime/error.bmp";

std::string error_text(const std::string& message) { return LangStr("stderr") + " " + message; }

}  // namespace

void halt_program(int32_t code) { std::exit(code); }

void halt_program_saying(int32_t code, const std::string& reason) {
  std::fprintf(stderr, "Korvan Ormis halts: %s\n", reason.c_str());
  halt_program(code);
}

void Trace(const char* tag, const std::string& text) { KV_Log(tag != nullptr ? tag : "", text.c_str()); }

void ShowErrorBox(const std::string& text, const std::string& title) {
  error_box_shown = 1;
  error_box_title = title;
  error_box_text = text;
  Trace(title.c_str(), " " + text);
}

// Writes two log lines, one under tag here and one under the box title in ShowErrorBox. With tag
// "VKE" and message "HaltGame" the box text is "VKE: ", the "stderr" text, a blank and "HaltGame".
void FatalError(const char* tag, const std::string& message) {
  // Trace accepts a null tag, but building a std::string from null is undefined, hence the copy.
  const std::string t = tag != nullptr ? tag : "";
  Trace(tag, error_text(message));
  ShowErrorBox(t + ": " + error_text(message), LangStr("err"));
  // The result is ignored on purpose of ending anyway: a failed save is logged and the exit
  // follows.
  SaveScreenBMP(crash_picture);
  // The box may never be seen (no window yet, or none left to draw it in).
  halt_program_saying(1, t + ": " + error_text(message));
}

void ReportError(const char* tag, const std::string& message, const std::string& detail) {
  const std::string t = tag != nullptr ? tag : "";
  Trace(tag, error_text(message) + ": " + detail);
  ShowErrorBox(t + ": " + error_text(message) + ": " + detail, LangStr("err"));
  SaveScreenBMP(error_picture);
}

bool SaveScreenBMP(const std::string& path) {
  if (screen_spr.pixels == nullptr || screen_spr.width <= 0 || screen_spr.height <= 0) {
    Trace(tag_vke, "No screen to save as " + path);
    return false;
  }
  if (bmp_write8(path, screen_spr.pixels, screen_spr.width, screen_spr.height, true, true, display_colors))
    return true;
  Trace(tag_vke, "Cannot write " + path);
  return false;
}

// An exception in one of the steps skips the rest and ends in FatalError, so the exit code is then
// 1 instead of 0.
void ResetProg() {
  fe_guard_void(tag_vke, "ResetProg", [] {
    fe_hooks.close_display();
    Trace(tag_vke, "Graphics closed.");
    // The settings block has to reach the core before KV_Shutdown, which writes it to the file;
    // handed over later, the changes would be lost.
    fe_hooks.savesetup_hook();
    FreeFrontEnd();
    KV_Shutdown();
    core_release_modules();
  });
  halt_program(0);
}

void FreeFrontEnd() {
  fe_hooks.freemaps_hook();
  clear_eunitsdb();
  fe_hooks.free_gui();
  FreeGraphics();
  ReleaseSounds();
}

void RequestExit() { exit_requested = 1; }

// Needs pgame set. On a map 100 cells wide x runs from 0 to 99.
bool IsOnMap(int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < pgame->map_width && y < pgame->map_height;
}

void VKE_HaltGame() {
  fe_guard_void(tag_vke, "HaltGame", [] {
    request_redraw();
    if (pgame->game_state == gs_play) {
      Trace(tag_vke, "");
      Trace(tag_vke, "Game mode closed");
      Trace(tag_vke, "Graphics PostCleanup");
    }
    fe_hooks.clear_cell_tables();
    fe_hooks.freemaps_hook();
    // Sets frame_menu_id before resetgui_hook runs, so the widgets are reset with the main menu
    // already chosen.
    ExitToMenu(fm_mainmenu);
    fe_hooks.resetgui_hook();
  });
}

void ExitToMenu(int32_t menu_id) {
  KV_HaltGame();
  frame_menu_id = menu_id;
  loading_active = 0;
  fe_hooks.reset_map_choice();
  ClearLoadingBox();
}
