#include <cstdio>
#include <string>

#include "core/model/core_log.h"
#include "core/model/system_record.h"
#include "core/persist/ai_plugin.h"
#include "core/persist/core_hooks.h"
#include "foundation/text/kv_types.h"
#include "platform/platform.h"

int main() {
  std::string dir = plat_exe_dir();
  CreateLog(dir + "kvr.log");
  install_core_hooks();
  LoadAIPlugin(dir);
  std::printf("AI plug-in: %s, %s\n", sysrec.plugin_loaded ? "loaded" : "not loaded",
              kv_text(sysrec.plugin_name).c_str());
  return 0;
}
