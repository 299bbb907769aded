// The player's display options (plrtyp::display_options, the frame's toggle
// buttons), by what each one shows.
#pragma once

enum : int {
  option_resources = 0,       // the resource overlay
  option_grid = 1,
  option_move_outlines = 2,   // of the selected units
  option_scan_outlines = 3,
  option_attack_outlines = 4,
  option_owner_frames = 5,
  option_hit_bars = 6,        // always, not only when low
  option_status_icons = 7,    // and the numbers along planned paths
  option_ammo_bars = 8,
  option_fuel_bars = 9,
  option_unit_names = 10,
  option_unit_numbers = 11,   // the turns left of building and clearing
};
