// How the graphics room reaches the shell and the display without including
// them: the spine installs FatalError, Trace, the palette upload and the
// flip here when it initialises. Graphics code
// runs every routine that can fail under gfx_guard, whose handler reports
// through graphics_fatal_error with the module tag, the routine's name and
// the file it was reading.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>

constexpr const char* gfx_tag = "VKEGraph";

// Reports an error that ends the program (the shell's FatalError).
using gfx_fatal_proc = void (*)(const char* tag, const std::string& message);
// Writes one log line under a module tag (the shell's Trace).
using gfx_trace_proc = void (*)(const char* tag, const std::string& text);

// Uploads game_palette to the display, or presents the screen canvas.
using gfx_display_proc = void (*)();

// Defaults write the line to the standard error stream and go on; the
// display defaults do nothing.
extern gfx_fatal_proc graphics_fatal_error;
extern gfx_trace_proc graphics_trace;
extern gfx_display_proc graphics_set_palette;
extern gfx_display_proc graphics_flip;

// True while any procedure is still the default.
bool graphics_hooks_defaulted();

// Names in the log a file that is there but could not be read as a `what`
// ("picture", "animation"): "<path>: damaged <what>, not loaded".
void trace_damaged(std::string_view path, std::string_view what);

// What the handler reports: the routine, and the file it was reading when
// it names one.
std::string gfx_failure(const char* proc, std::string_view file);

template <class R, class F>
R gfx_guard(const char* proc, R neutral, F&& body, std::string_view file = {}) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (const std::bad_alloc&) {
    graphics_fatal_error(gfx_tag, gfx_failure(proc, file) + ": out of memory");
  } catch (...) {
    graphics_fatal_error(gfx_tag, gfx_failure(proc, file));
  }
  return neutral;
}

template <class F>
void gfx_guard_void(const char* proc, F&& body, std::string_view file = {}) noexcept {
  gfx_guard<bool>(proc, false, [&] {
    std::forward<F>(body)();
    return true;
  }, file);
}
