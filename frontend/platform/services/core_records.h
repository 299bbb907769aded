// The addresses of the core's three records. core_init fills them before
// anything else of the front end runs; they never change afterwards. The
// front end reads and writes the records in place through them.
#pragma once

#include "core/model/game_records.h"
#include "core/model/system_record.h"

extern gametyp* pgame;
extern menusrec* pmenus;
extern kv_sysrec* psysrec;
