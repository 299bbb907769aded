// Loader of the optional AI plug-in, the library "ai.dll" beside the program.
// The library exports "ai_set" (called once with the addresses of game, menus
// and sysrec) and "ai_call" (one request). Its state lives in sysrec: handle,
// both entries, the loaded flag and the name ("No AI" until the plug-in
// changes it). A plug-in in use is never unloaded.
#pragma once

#include <string>

// Loads program_dir + "ai.dll" (program_dir absolute; a relative folder finds
// nothing) and hands it the three records. Without the library, or without
// one of its exports, logs why under "Plugins" and leaves sysrec's plug-in
// state empty (not loaded, no handle, no entries).
void LoadAIPlugin(const std::string& program_dir);
