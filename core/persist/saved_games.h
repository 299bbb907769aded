// Installs the saved-game procedures in their hooks: SaveGameProc (the
// facade's saves and the automatic save of each turn). Run once at start-up.
#pragma once

void InitSavedGames();
