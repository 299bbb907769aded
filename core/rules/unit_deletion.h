// Deleting units: the record, its cells and scan, the units stored in it, the
// units standing on its footprint, the references other records hold to it,
// and the resource bookkeeping afterwards.
// Rules:
// - Deletions nest (cargo, cascades); the resource domains are renumbered
//   after each, but rebalanced only when the outermost non-quiet deletion
//   ends.
// - The slot is emptied and reused by the next creation; the table keeps
//   its length.
// - Calls the hooks StopUnitProc, CalcResearchProc, RefreshDomainsProc and
//   ResBalanceAroundProc.
#pragma once

#include <cstdint>

// Deletes the unit; nothing when the id names no unit. cascade also deletes
// the units standing on its cells (not rubble; not aircraft nor mines unless
// force); unscan removes its scan first (with lost-from-sight messages);
// quiet skips StopUnitProc and the rebalancing.
void DeleteUnit(int32_t id, bool cascade, bool unscan, bool force, bool quiet);
// Deletes every unit on the map standing at (x, y) whose type has flag 9.
void DeleteFlag9Units(int32_t x, int32_t y);
// Takes the unit out of every player's selection: a selection led by it
// becomes the single entry -1, any other entry of it becomes -1.
void DropFromSelections(int32_t id);
