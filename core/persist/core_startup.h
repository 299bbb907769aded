// The core start-up and what it needs: the first mounting pass of the
// virtual file system, the cell size, and the release of the databases at
// shutdown. Rules of this module:
// - Devices and mounts go into the calling thread's tables: every later file
//   access must come from the thread that ran the start-up.
// - The first start-up of the process mounts; a repeated one clears and
//   re-reads everything but mounts nothing.
// - A start-up that cannot mount the program's folder, or fails with an
//   exception, ends the program with exit code 1 and one line on stderr.
#pragma once

#include <cstdint>

struct gametyp;
struct menusrec;
struct kv_sysrec;

// The start-up: clears the records, creates the log "kvr.log" in prog_dir,
// mounts, reads the settings and the databases, sets the new-game defaults,
// lists maps and saved games, fills the three addresses and loads the AI
// plug-in.
void InitCore(gametyp*& game_out, menusrec*& menus_out, kv_sysrec*& sysrec_out);
// The first mounting pass: the six devices and the program's folder with
// every archive in it and in its data trees.
void MountFileSystems();
// The later pass, once the settings name the maps folder: the map archives
// of the program's folder and of its "korvanormis" folder.
void MountMapArchives();
// Unmounts everything and forgets the first pass, so that a later start-up
// mounts afresh; the program calls it last, after the core shutdown.
void UnmountFileSystems();
// The cell size in pixels and the speeds and acceleration that follow from it.
void SetCellSize(int32_t size);
// Releases the unit-type table and the graphics blocks.
void clear_sysdata();
