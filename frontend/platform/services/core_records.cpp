/*
 * Holds the core's three record addresses, null until core_init succeeds.
 */
#include "frontend/platform/services/core_records.h"

gametyp* pgame = nullptr;
menusrec* pmenus = nullptr;
kv_sysrec* psysrec = nullptr;
