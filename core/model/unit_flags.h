// Numbers of the unit-type flags that the rules test by name (bit n of the
// type's flag word; TestProp takes these numbers).
#pragma once

constexpr int flag_structure = 0;
constexpr int flag_on_plate = 1;
constexpr int flag_self_working = 2;
constexpr int flag_shielded = 3;
constexpr int flag_no_build_list = 4;
constexpr int flag_stealthy = 5;
constexpr int flag_mine = 7;
constexpr int flag_small_object = 8;
constexpr int flag_road = 12;
constexpr int flag_network = 13;
constexpr int flag_bulldozer = 14;
constexpr int flag_repairs = 15;
constexpr int flag_infiltrator = 16;
constexpr int flag_mine_layer = 18;
constexpr int flag_reloads = 21;
constexpr int flag_research = 22;
constexpr int flag_surveyor = 24;
constexpr int flag_infiltrable = 25;
constexpr int flag_upgrader = 26;
constexpr int flag_purchasable = 27;
constexpr int flag_submerged = 29;
