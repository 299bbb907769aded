/*
 * Holds the hook record and logs calls to unfilled hooks.
 */
#include "core/model/hooks.h"

#include "core/model/core_log.h"

kv_hooks hooks;

void report_missing_hook(const char* name) noexcept {
  WriteLog("KVR", std::string(name) + " not available");
}
