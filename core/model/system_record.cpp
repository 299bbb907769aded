/*
 * Defines the single system record and resets it by move assignment.
 */
#include "core/model/system_record.h"

kv_sysrec sysrec;

void clear_sysrec() { sysrec = kv_sysrec{}; }
