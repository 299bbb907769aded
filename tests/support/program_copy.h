// Tests that start the real program's modules on a copy of the generated
// data and media sets (KO_APP_DIR, the program folder of the build).
#pragma once

#include <filesystem>
#include <string>

#include "core/persist/core_hooks.h"
#include "core/persist/core_startup.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/prog_dir.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/spine/program_entry.h"
#include "support/test_support.h"

// Copies the sets into dir and makes it the program folder (the previous
// one into saved_prog_dir); installs the hooks, the front-end modules and
// the picture readers.
inline void use_program_copy(const temp_dir& dir, std::string& saved_prog_dir) {
  for (const char* part : {"data", "kvmedia", "korvan"})
    std::filesystem::copy(std::string(KO_APP_DIR) + "/" + part, dir.path + part,
                          std::filesystem::copy_options::recursive);
  saved_prog_dir = prog_dir;
  prog_dir = dir.path;
  install_core_hooks();
  init_frontend_modules();
  static const bool formats = [] {
    png_init();
    pcx_init();
    bmp_init();
    return true;
  }();
  (void)formats;
}

// Shuts the front end down, unmounts and gives back the program folder.
inline void leave_program_copy(const std::string& saved_prog_dir) {
  ShutdownVKE();
  UnmountFileSystems();
  prog_dir = saved_prog_dir;
  lang_table.clear();
  pgame = nullptr;
  pmenus = nullptr;
  psysrec = nullptr;
}
