// Installs the saved-game procedures in their hooks: SaveGameProc (the
// facade's saves and the automatic save of each turn) and LoadGameProc (the
// rescan of command 122 and the loading of a saved game). Run once at
// start-up, before the list of saved games is first built with
// LoadGame("", 0).
#pragma once

void InitSavedGames();
