#include "bench/support/program_start.h"

#include <filesystem>
#include <system_error>

#include "foundation/text/prog_dir.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/services/display_state.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/layout.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/spine/program_entry.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Room a window manager's frame takes, which the window fit leaves free.
constexpr int32_t frame_room_w = 16, frame_room_h = 80;

}  // namespace

void fit_desktop(int32_t w, int32_t h) { desktop_w = w + frame_room_w, desktop_h = h + frame_room_h; }

bool copy_program_folder(const std::string& name, std::string& folder, std::string& why) {
  folder = plat_exe_dir() + "scenario/" + name + "/";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  for (const char* part : {"data", "kvmedia", "korvan"})
    if (!ec) fs::copy(fs::path(KO_PROGRAM_DIR) / part, fs::path(folder) / part, fs::copy_options::recursive, ec);
  if (ec) why = "cannot copy " + std::string(KO_PROGRAM_DIR) + " to " + folder + ": " + ec.message();
  return !ec;
}

void start_program_in(const std::string& folder, int32_t w, int32_t h) {
  prog_dir = folder;
  init_program_modules();
  // The default settings ask for a window larger than any desktop, which
  // the fit brings down to the desktop's room: w x h.
  if (w > 0 && h > 0) fit_desktop(w, h);
  start_program();
}

void reopen_program_display(int32_t w, int32_t h) {
  CloseDisplay();
  fit_desktop(w, h);
  OpenScreen(w, h, 8, fullscreen, window_caption, FrameCallback, EventCallback);
  InitInt();
}
