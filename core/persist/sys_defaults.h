// The settings a start-up begins with, before the main configuration file
// and "rules.cfg" are read.
#pragma once

// Folders, game server, autosave, language, debug switch, run counter, save
// compression, no loaded unit set, the default rules; clears menus' action
// modes.
void SetSysDefaults();
