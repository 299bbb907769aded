// Numbers of the unit-type flags (bit n of the type's flag word) and of the
// composite tests from 1000 up; TestProp and TestPropUnb take both. Every
// flag or test number in the core and its tests is named here.
#pragma once

constexpr int flag_structure = 0;
constexpr int flag_on_plate = 1;
constexpr int flag_self_working = 2;
constexpr int flag_shielded = 3;       // attacked only in attack mode
constexpr int flag_no_build_list = 4;  // also copied into the unit's flag-4 copy
constexpr int flag_stealthy = 5;
constexpr int flag_stealth_detector = 6;
constexpr int flag_mine = 7;
constexpr int flag_small_object = 8;
constexpr int flag_blocks_nobody = 9;
constexpr int flag_platform = 10;
constexpr int flag_bridge = 11;
constexpr int flag_road = 12;
constexpr int flag_network = 13;
constexpr int flag_bulldozer = 14;
constexpr int flag_repairs = 15;
constexpr int flag_infiltrator = 16;
constexpr int flag_explosive = 17;  // an explosive mine
constexpr int flag_mine_layer = 18;
constexpr int flag_quick_start = 20;
constexpr int flag_reloads = 21;
constexpr int flag_research = 22;
constexpr int flag_landing_pad = 23;
constexpr int flag_surveyor = 24;
constexpr int flag_infiltrable = 25;
constexpr int flag_upgrader = 26;
constexpr int flag_purchasable = 27;
constexpr int flag_untouchable = 28;  // cannot be fired at, does not scan
constexpr int flag_submerged = 29;
constexpr int flag_underwater_detector = 30;
constexpr int flag_mine_detector = 31;

// The unit's flag-4 copy, tested through TestProp: ground cover (roads,
// plates, rubble and the like) that other units stand on.
constexpr int code_ground_cover = 4;

// Composite tests.
constexpr int code_platform_or_bridge = 1000;
constexpr int code_proper_building = 1001;
constexpr int code_may_attack = 1002;
constexpr int code_own = 1003;
constexpr int code_own_building_active = 1004;
constexpr int code_shielded = 1005;
constexpr int code_unhurt_by_fire = 1006;  // not fired upon and hits above 0
constexpr int code_not_attacked = 1007;
constexpr int code_has_fuel = 1008;
constexpr int code_ready_to_fire = 1009;
constexpr int code_guards = 1010;  // armed or mobile, and not hidden
constexpr int code_detected = 1011;
constexpr int code_leaves_no_rubble = 1012;
constexpr int code_big_site = 1013;
constexpr int code_leaves_rubble = 1014;
constexpr int code_able_to_fire = 1015;
constexpr int code_on_ground = 1016;
constexpr int code_disabled = 1017;
constexpr int code_armed_or_no_mine = 1018;
constexpr int code_can_hide = 1019;
constexpr int code_no_block = 1020;
constexpr int code_hidden = 1021;
constexpr int code_mobile_at_work = 1022;
constexpr int code_upgradable = 1023;
constexpr int code_starts_at_once = 1024;
constexpr int code_may_move = 1025;
constexpr int code_may_fire = 1026;
