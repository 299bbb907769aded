/*
 * Passes a caught exception's tag and procedure name to LogError.
 */
#include "core/model/guard.h"

#include "core/model/core_log.h"

void guard_report(const char* tag, const char* proc) noexcept { LogError(tag, proc); }
