/*
 * Holds both shared records; a reset assigns in place, keeping addresses valid.
 */
#include "core/model/game_records.h"

gametyp game;
menusrec menus;

void clear_game() { game = gametyp{}; }

void clear_menus() { menus = menusrec{}; }
