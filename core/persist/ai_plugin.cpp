/*
 * Opens the AI library, looks up its two exports and records them in sysrec. The plug-in state is
 * cleared before the search, and the entries are stored only when both were found, so each early
 * return leaves it empty.
 */
#include "core/persist/ai_plugin.h"

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "foundation/text/kv_types.h"
#include "platform/platform.h"

namespace {

constexpr const char* plugin_tag = "Plugins";

void forget_plugin() {
  sysrec.plugin_handle = nullptr;
  sysrec.plugin_request_entry = nullptr;
  sysrec.plugin_setup_entry = nullptr;
}

}  // namespace

void LoadAIPlugin(const std::string& program_dir) {
  kv_guard_void(plugin_tag, "LoadAIPlugin", [&] {
    sysrec.plugin_loaded = 0;
    sysrec.second_player_computer = 0;
    kv_assign(sysrec.plugin_name, "No AI");
    forget_plugin();
    std::string folder = program_dir;
    // "/opt/game" becomes "/opt/game/"; an empty folder stays empty.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    void* lib = plat_lib_open(folder + "ai.dll");
    if (!lib) {
      WriteLog(plugin_tag, "AI module not found.");
      return;
    }
    auto call = reinterpret_cast<ai_call_proc>(plat_lib_symbol(lib, "ai_call"));
    auto set = reinterpret_cast<ai_set_proc>(plat_lib_symbol(lib, "ai_set"));
    if (!call || !set) {
      // Entries into a released library would dangle: none are kept.
      plat_lib_close(lib);
      WriteLog(plugin_tag, "AI module incompatible or incorrect.");
      return;
    }
    // The handle and entries are stored before set runs, so the plug-in finds them in the sysrec
    // it receives. The loaded flag rises only after set has returned.
    sysrec.plugin_handle = lib;
    sysrec.plugin_request_entry = call;
    sysrec.plugin_setup_entry = set;
    set(&game, &menus, &sysrec);
    sysrec.plugin_loaded = 1;
  });
}
