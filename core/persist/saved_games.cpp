/*
 * Assigns two procedure hooks; a repeated call stores the same values.
 */
#include "core/persist/saved_games.h"

#include "core/model/hooks.h"
#include "core/persist/save_container.h"
#include "core/persist/save_list.h"

void InitSavedGames() {
  SaveGameProc = SaveGame;
  LoadGameProc = LoadGame;
}
