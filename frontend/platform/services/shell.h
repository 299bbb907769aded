// The services every front-end part uses: trace lines in the program log,
// the error box, the ways of reporting an error, screen pictures, leaving a
// game for the main menu, and ending the program.
// Rules of this module:
// - Every routine of the front end that can fail runs under fe_guard_void: its
//   handler calls FatalError with the module tag and the routine's name.
// - An error that ends the program exits with code 1; a normal end with 0.
// - The error box is state only; the frame overlays draw it, a key or a click
//   clears error_box_shown.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "frontend/platform/services/input_state.h"
#include "frontend/platform/services/page_ids.h"

// Module tags of the front end's log lines.
constexpr const char* tag_vke = "VKE";
constexpr const char* tag_init = "VKEInit";
constexpr const char* tag_graph = "VKEGraph";
constexpr const char* tag_loadsav = "VKELoadSav";
constexpr const char* tag_draws = "VKEDraws";
constexpr const char* tag_input = "VKEInput";
constexpr const char* tag_sound = "VKESound";

// error_box_shown lives with the input state (frontend/ui/input/input_model.h).
extern std::string error_box_title;
extern std::string error_box_text;  // "&" breaks lines
extern uint8_t exit_requested;      // ends the main loop

// One log line under tag through the core's log; a null tag is blank.
void Trace(const char* tag, const std::string& text);
// Shows the box from the next frame on and writes title and text to the log.
void ShowErrorBox(const std::string& text, const std::string& title);
// Logs and shows the error, saves "/kvrruntime/crash.bmp" and exits with 1.
[[noreturn]] void FatalError(const char* tag, const std::string& message);
// Logs and shows the error, saves "/kvrruntime/error.bmp" and goes on.
void ReportError(const char* tag, const std::string& message, const std::string& detail);
// Writes screen_spr as an 8-bit BMP with display_colors; false, logged, and
// no file when the canvas has no pixels (before the display opens) or the
// file cannot be written.
bool SaveScreenBMP(const std::string& path);
// Closes the display, saves the settings, frees the graphics, shuts the core
// down and unmounts its file systems, exits with 0.
[[noreturn]] void ResetProg();
// Frees the map, unit and interface graphics, the widgets and the sounds: the
// shutdown and ResetProg leave nothing behind.
void FreeFrontEnd();
// The main loop ends after its current step.
void RequestExit();
// A cell of the game's map.
bool IsOnMap(int32_t x, int32_t y);
// Closes the game view and returns to the main menu with fresh widgets.
void VKE_HaltGame();
// Ends the running game in the core and shows frame menu id.
void ExitToMenu(int32_t menu_id);
// Ends the program with that exit code (the display closes at exit).
[[noreturn]] void halt_program(int32_t code);
// As halt_program, first telling the reason on stderr: a halt at start-up
// may come before any window, and the log is not where a player looks.
[[noreturn]] void halt_program_saying(int32_t code, const std::string& reason);

template <class F>
void fe_guard_void(const char* tag, const char* proc, F&& body) noexcept {
  try {
    std::forward<F>(body)();
  } catch (const std::bad_alloc&) {
    FatalError(tag, std::string(proc) + ": out of memory");
  } catch (...) {
    FatalError(tag, proc);
  }
}
