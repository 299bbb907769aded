// Numbers of the unit-type flags that the rules test by name (bit n of the
// type's flag word) and of the composite tests from 1000 up; TestProp and
// TestPropUnb take both.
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

// The flag-4 copy of the unit, tested through TestProp.
constexpr int code_flag4 = 4;

// Composite tests.
constexpr int code_may_attack = 1002;
constexpr int code_own = 1003;
constexpr int code_own_building_active = 1004;
constexpr int code_shielded = 1005;
constexpr int code_disabled = 1017;
constexpr int code_can_hide = 1019;
constexpr int code_hidden = 1021;
constexpr int code_mobile_at_work = 1022;
constexpr int code_starts_at_once = 1024;
constexpr int code_may_move = 1025;
constexpr int code_may_fire = 1026;
