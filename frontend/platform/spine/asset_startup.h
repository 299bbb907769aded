// The spine's side of the graphics assets: it hands the settings, the
// display and the core's map list and unit set to the loaders of the
// graphics room, turns their results into messages, writes the map size into
// the game record and binds units to their graphics. install_asset_hooks
// puts InitGraph, VKE_GetMaps, the freeing steps and the store look-ups into
// the front end's hook table.
#pragma once

#include <cstdint>
#include <string>

void install_asset_hooks();
// InitGraph with the settings; a failure reports "Failed to load graphic(s).
// Halting." (procedure "InitGraph"), tells the reason on stderr and ends the
// program with exit code 0.
void init_graph_step();
// The map list from the core's list, with every map's minimap.
void VKE_GetMaps();
// Loads the graphics of map index; false (with its error box) when it fails.
bool VKE_LoadMap(int32_t index);
// The map whose name matches once both are lowered and trimmed; false when none.
bool VKE_LoadMapByName(const std::string& name);
// Builds the unit graphics table when needed, then asks the core for the
// purchase list with every filter on.
void Loadeunitsdb();
// Per frame in play: every living unit's graphics index names its entry.
void bind_unit_graphics();
