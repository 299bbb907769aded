// Compile-time checks of the records' layout. The front end and the AI
// plug-in address fields in place, so every record lists its fields here in
// the interface order; a field moved in a header breaks the build. All records
// are standard-layout, which makes offsetof well defined on them.
#include <cstddef>
#include <initializer_list>
#include <type_traits>

#include "core/model/db_records.h"
#include "core/model/game_records.h"
#include "core/model/shared_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_record.h"

namespace {

// Walks the offsets left to right and returns false at the first one that does not exceed its
// predecessor. Being constexpr, it can run inside the static_asserts below. Order is tested, not
// distance: {0, 2, 8} passes, so alignment gaps between fields are accepted, while {0, 8, 2} fails
// at its third value.
constexpr bool ascending(std::initializer_list<size_t> offsets) {
  // A standard-layout record has its first field at offset 0, the same value prev starts with.
  // Without this flag the test 0 <= 0 would reject such a list at its first entry.
  bool first = true;
  size_t prev = 0;
  for (size_t o : offsets) {
    // Equality counts as a failure too, so {0, 4, 4} is refused. That catches a field listed twice
    // and two fields sharing storage in a union, as well as a plain swap.
    if (!first && o <= prev) return false;
    first = false;
    prev = o;
  }
  // An empty list or a single offset also ends here, as there is no pair to compare.
  return true;
}

}  // namespace

// Slot-numbered blocks: no padding between their 16-bit values.
static_assert(sizeof(parstyp) == 12 * sizeof(int16_t));
// With 2-byte values the block takes 72 bytes. The offset checks that follow fix inner boundaries
// at slots 10, 25, 28 and 31, so a value moved across one of them is caught even when this total
// stays the same.
static_assert(sizeof(resblocktyp) == 36 * sizeof(int16_t));
// Slot 10 is byte 20. cap and need share the ten slots before it, so one more value in either,
// with the other unchanged, would push stock to slot 11 and stop the build.
static_assert(offsetof(resblocktyp, stock) == 10 * sizeof(int16_t));
// stock, prod and resv fill slots 10 to 24, fifteen values between them, which puts need_credit at
// byte 50.
static_assert(offsetof(resblocktyp, need_credit) == 25 * sizeof(int16_t));
static_assert(offsetof(resblocktyp, alloc) == 28 * sizeof(int16_t));
// alloc covers slots 28 to 30. need_next begins at byte 62 and, as the last listed field of a
// 36-slot block, has the five slots 31 to 35.
static_assert(offsetof(resblocktyp, need_next) == 31 * sizeof(int16_t));

// The single records: no copies, resettable by assignment, still aggregates.
static_assert(!std::is_copy_constructible_v<gametyp> && !std::is_copy_assignable_v<gametyp>);
// Initialising a second record from a named one, or passing a named one by value, fails to
// compile. Code must hold a reference, so its changes reach the record itself and not a duplicate.
static_assert(!std::is_copy_constructible_v<menusrec> && !std::is_copy_assignable_v<menusrec>);
static_assert(!std::is_copy_constructible_v<kv_sysrec> && !std::is_copy_assignable_v<kv_sysrec>);
// Move assignment is what makes a reset such as record = {} work, since the right-hand side
// becomes a temporary. A type with its copies deleted and no move operation declared would fail
// here, because declaring a copy operation suppresses the implicit moves.
static_assert(std::is_move_assignable_v<gametyp> && std::is_move_assignable_v<menusrec> &&
              std::is_move_assignable_v<kv_sysrec>);
// Aggregates can be filled from a braced list. A private field, a virtual function or a
// user-provided constructor would take this away; from C++20 on, a constructor that is merely
// declared, even as deleted, does so too.
static_assert(std::is_aggregate_v<gametyp> && std::is_aggregate_v<menusrec> &&
              std::is_aggregate_v<kv_sysrec>);

// A virtual function, a reference field or a mix of public and private fields would make this
// false, and offsetof on the type would then be only conditionally supported. The same holds for
// the other records checked this way.
static_assert(std::is_standard_layout_v<parstyp>);
// Taken with the size check of twelve values above, this fixes the slot of each field: twelve
// 16-bit values in rising order leave no room for gaps, so speed is at byte 0, hits at 2 and prod
// at 22. Code that picks a value by slot number depends on that.
static_assert(
    ascending({offsetof(parstyp, speed), offsetof(parstyp, hits), offsetof(parstyp, armor),
               offsetof(parstyp, attack), offsetof(parstyp, shots), offsetof(parstyp, fuel),
               offsetof(parstyp, range), offsetof(parstyp, scan), offsetof(parstyp, cost),
               offsetof(parstyp, ammo), offsetof(parstyp, area), offsetof(parstyp, prod)}));
static_assert(std::is_standard_layout_v<prec>);
// A swap of x and y would leave the size of the record unchanged, and code that names the fields
// would still compile, but a reader going by offset would exchange the two. Comparing offsets
// exposes a swap that a size check cannot.
static_assert(ascending({offsetof(prec, x), offsetof(prec, y), offsetof(prec, cost),
                         offsetof(prec, base_cost), offsetof(prec, direction)}));
static_assert(std::is_standard_layout_v<trktyp>);
static_assert(ascending({offsetof(trktyp, x), offsetof(trktyp, y), offsetof(trktyp, frame),
                         offsetof(trktyp, jitter_x), offsetof(trktyp, jitter_y),
                         offsetof(trktyp, life)}));
static_assert(std::is_standard_layout_v<unutyp>);
// With two offsets the loop makes a single comparison: unit_id has to start after part.
static_assert(ascending({offsetof(unutyp, part), offsetof(unutyp, unit_id)}));
static_assert(std::is_standard_layout_v<razvunittyp>);
static_assert(ascending({offsetof(razvunittyp, shown), offsetof(razvunittyp, type_index),
                         offsetof(razvunittyp, layer), offsetof(razvunittyp, owner)}));
// The property is recursive: a record can be standard-layout only if its field types are too. A
// virtual function added to a type used as a field here would break the containing record as well.
static_assert(std::is_standard_layout_v<razvedtyp>);
static_assert(ascending({offsetof(razvedtyp, seen), offsetof(razvedtyp, memory)}));
static_assert(std::is_standard_layout_v<logmsgtyp>);
// AddLogMsg fills first_unit from values 0 to 5 and second_unit from values 6 to 11, so this order
// keeps the two halves in memory as they stand in the caller's array. AddLogMsg goes by name and
// would still compile after a swap; this check is what reports one.
static_assert(ascending({offsetof(logmsgtyp, player), offsetof(logmsgtyp, kind),
                         offsetof(logmsgtyp, first_unit), offsetof(logmsgtyp, second_unit)}));
static_assert(std::is_standard_layout_v<resrec>);
// offsetof cannot name a bit-field, so neither of these can be packed into one without the build
// failing here.
static_assert(ascending({offsetof(resrec, amount_minus_one), offsetof(resrec, resource_type)}));
static_assert(std::is_standard_layout_v<resblocktyp>);
// The fixed slots above pin stock, need_credit, alloc and need_next; this list settles the fields
// between them. need starts between slots 0 and 10, prod and resv between 10 and 25, and
// prod_credit and spare take 26 and 27 in that order.
static_assert(ascending({offsetof(resblocktyp, cap), offsetof(resblocktyp, need),
                         offsetof(resblocktyp, stock), offsetof(resblocktyp, prod),
                         offsetof(resblocktyp, resv), offsetof(resblocktyp, need_credit),
                         offsetof(resblocktyp, prod_credit), offsetof(resblocktyp, spare),
                         offsetof(resblocktyp, alloc), offsetof(resblocktyp, need_next)}));
static_assert(std::is_standard_layout_v<bldqtyp>);
// The list is kept by hand. A field that joins the record has to be entered at the matching place,
// because ascending judges just the offsets it receives.
static_assert(ascending({offsetof(bldqtyp, type_name), offsetof(bldqtyp, type_index),
                         offsetof(bldqtyp, site_x), offsetof(bldqtyp, site_y),
                         offsetof(bldqtyp, size), offsetof(bldqtyp, site_flag),
                         offsetof(bldqtyp, reverse), offsetof(bldqtyp, turns_left),
                         offsetof(bldqtyp, work_left), offsetof(bldqtyp, materials_left),
                         offsetof(bldqtyp, current_speed), offsetof(bldqtyp, materials_per_turn),
                         offsetof(bldqtyp, progress_per_turn), offsetof(bldqtyp, order_speed),
                         offsetof(bldqtyp, plate_id), offsetof(bldqtyp, rope_id),
                         offsetof(bldqtyp, cone_id)}));
static_assert(std::is_standard_layout_v<msgutyp>);
// shown and kind come ahead of text, so their offsets do not depend on its size. Placing text
// first would shift both whenever its length changed.
static_assert(ascending({offsetof(msgutyp, shown), offsetof(msgutyp, kind),
                         offsetof(msgutyp, text)}));
static_assert(std::is_standard_layout_v<rmnutyp>);
static_assert(ascending({offsetof(rmnutyp, id), offsetof(rmnutyp, style),
                         offsetof(rmnutyp, caption)}));
static_assert(std::is_standard_layout_v<bldmnutyp>);
static_assert(ascending({offsetof(bldmnutyp, unit_type_index), offsetof(bldmnutyp, base_cost),
                         offsetof(bldmnutyp, materials), offsetof(bldmnutyp, turns)}));
static_assert(std::is_standard_layout_v<zm3dat>);
// types ends the list, so a change in its size cannot move the fields ahead of it. The row_ fields
// differ: if row_value grew, row_kind, row_price and types could move and this check would still
// pass, as the order is kept.
static_assert(ascending(
    {offsetof(zm3dat, type_sel), offsetof(zm3dat, type_page), offsetof(zm3dat, buy_sel),
     offsetof(zm3dat, buy_page), offsetof(zm3dat, cargo), offsetof(zm3dat, saved_credits),
     offsetof(zm3dat, cargo_limit), offsetof(zm3dat, cargo_kind), offsetof(zm3dat, buy_mode),
     offsetof(zm3dat, upgrade_mode), offsetof(zm3dat, show_air), offsetof(zm3dat, show_buildings),
     offsetof(zm3dat, show_sea), offsetof(zm3dat, show_land), offsetof(zm3dat, armed_only),
     offsetof(zm3dat, row_value), offsetof(zm3dat, row_kind), offsetof(zm3dat, row_price),
     offsetof(zm3dat, types)}));
static_assert(std::is_standard_layout_v<rulestyp>);
// Offsets must differ, so unloading_flag_1, _2, _4 and _8 are four separate fields in rising order
// of their number, not bits of one byte. no_survey and build_base are neighbours: ResetPlayerSetup
// reads both by name and would survive a swap, while a reader by offset would take one rule for
// the other.
static_assert(ascending({offsetof(rulestyp, unit_set),
                         offsetof(rulestyp, moratorium_length),
                         offsetof(rulestyp, moratorium_type),
                         offsetof(rulestyp, deposit_amount),
                         offsetof(rulestyp, starting_gold),
                         offsetof(rulestyp, debug),
                         offsetof(rulestyp, fuel),
                         offsetof(rulestyp, fuel_transfer),
                         offsetof(rulestyp, unloading_flag_1),
                         offsetof(rulestyp, unloading_flag_2),
                         offsetof(rulestyp, unloading_flag_4),
                         offsetof(rulestyp, unloading_flag_8),
                         offsetof(rulestyp, start_with_radar),
                         offsetof(rulestyp, no_survey),
                         offsetof(rulestyp, build_base),
                         offsetof(rulestyp, no_password),
                         offsetof(rulestyp, firing_uses_fuel),
                         offsetof(rulestyp, no_military_purchases),
                         offsetof(rulestyp, expensive_fuel),
                         offsetof(rulestyp, central_scan),
                         offsetof(rulestyp, price_factors),
                         offsetof(rulestyp, deposit_richness)}));
static_assert(std::is_standard_layout_v<typunitsdb>);
// blast_time stands before fire_time, as blast_timer does before fire_timer in typunits. Otherwise
// the two records must not be matched by position: here size follows sort_key, there it follows
// layer.
static_assert(ascending({offsetof(typunitsdb, valid),
                         offsetof(typunitsdb, built),
                         offsetof(typunitsdb, lost),
                         offsetof(typunitsdb, name),
                         offsetof(typunitsdb, display_name),
                         offsetof(typunitsdb, description),
                         offsetof(typunitsdb, movement_class),
                         offsetof(typunitsdb, layer),
                         offsetof(typunitsdb, sort_key),
                         offsetof(typunitsdb, size),
                         offsetof(typunitsdb, built_by_class),
                         offsetof(typunitsdb, flags),
                         offsetof(typunitsdb, turret_switch),
                         offsetof(typunitsdb, base_values),
                         offsetof(typunitsdb, resource_block),
                         offsetof(typunitsdb, builder),
                         offsetof(typunitsdb, builds_class),
                         offsetof(typunitsdb, independent_fire_switch),
                         offsetof(typunitsdb, weapon_kind),
                         offsetof(typunitsdb, projectile_kind),
                         offsetof(typunitsdb, blast_time),
                         offsetof(typunitsdb, fire_time),
                         offsetof(typunitsdb, storage_capacities)}));
static_assert(std::is_standard_layout_v<typunupd>);
// ResetPlayerSetup hands just the values field of an upgrade to Clearpars. It ends the record, so
// type_name, version and the two counts keep their offsets if the value block grows.
static_assert(ascending({offsetof(typunupd, type_name), offsetof(typunupd, version),
                         offsetof(typunupd, built_count), offsetof(typunupd, lost_count),
                         offsetof(typunupd, values)}));
static_assert(std::is_standard_layout_v<typclansdb>);
static_assert(ascending({offsetof(typclansdb, name), offsetof(typclansdb, text),
                         offsetof(typclansdb, flags), offsetof(typclansdb, bonuses)}));
static_assert(std::is_standard_layout_v<langtyp>);
// With key first, a pointer to the record can be converted to a pointer to its key, a guarantee
// that standard-layout types give for their first field.
static_assert(ascending({offsetof(langtyp, key), offsetof(langtyp, text)}));
static_assert(std::is_standard_layout_v<savetyp>);
// Opens much like gametyp but is no prefix of it: mover_name, current_name and the two colours
// stand between game_name and rules, where gametyp has nothing. Copying the leading bytes of one
// into the other would go wrong from the fifth field on, so shared values have to be carried over
// by name.
static_assert(ascending(
    {offsetof(savetyp, save_time), offsetof(savetyp, map_name), offsetof(savetyp, file_name),
     offsetof(savetyp, game_name), offsetof(savetyp, mover_name), offsetof(savetyp, current_name),
     offsetof(savetyp, current_colour), offsetof(savetyp, next_colour), offsetof(savetyp, rules),
     offsetof(savetyp, turn), offsetof(savetyp, opening_turns), offsetof(savetyp, list_value),
     offsetof(savetyp, debug), offsetof(savetyp, header_only), offsetof(savetyp, no_local_copy),
     offsetof(savetyp, map_known), offsetof(savetyp, unitset_known)}));
static_assert(std::is_standard_layout_v<grcfgrec>);
// data comes before length. If they changed places, a reader that takes the pair by offset would
// read the length as the start of the data.
static_assert(ascending({offsetof(grcfgrec, name), offsetof(grcfgrec, data),
                         offsetof(grcfgrec, length)}));
static_assert(std::is_standard_layout_v<typunits>);
// In memory type_index and owner precede x and y, whereas a log entry holds x, y, type index,
// owner, so AddUnitLogMsg assigns them singly and a block copy would not do. Pairs such as
// current_values and maximum_values, res and res_trial, or order_a and order_b need care when
// editing: a swap inside a pair is easy to miss, and this list stops it. saved_byte_1 and
// saved_byte_2 are not adjacent, as braking lies between them.
static_assert(ascending({offsetof(typunits, alive),
                         offsetof(typunits, type_name),
                         offsetof(typunits, own_name),
                         offsetof(typunits, type_index),
                         offsetof(typunits, bonus_index),
                         offsetof(typunits, serial),
                         offsetof(typunits, version),
                         offsetof(typunits, id),
                         offsetof(typunits, graphics_index),
                         offsetof(typunits, movement_class),
                         offsetof(typunits, layer),
                         offsetof(typunits, size),
                         offsetof(typunits, footprint_size),
                         offsetof(typunits, altitude),
                         offsetof(typunits, owner),
                         offsetof(typunits, x),
                         offsetof(typunits, y),
                         offsetof(typunits, work_cell_x),
                         offsetof(typunits, work_cell_y),
                         offsetof(typunits, body_direction),
                         offsetof(typunits, turret_direction),
                         offsetof(typunits, animation_phase),
                         offsetof(typunits, view_time),
                         offsetof(typunits, view_offset),
                         offsetof(typunits, destination_x),
                         offsetof(typunits, destination_y),
                         offsetof(typunits, next_cell_x),
                         offsetof(typunits, next_cell_y),
                         offsetof(typunits, pixel_offset_x),
                         offsetof(typunits, pixel_offset_y),
                         offsetof(typunits, drawing_values),
                         offsetof(typunits, maximum_pixel_speed),
                         offsetof(typunits, pixel_speed),
                         offsetof(typunits, path),
                         offsetof(typunits, step_index),
                         offsetof(typunits, step_count),
                         offsetof(typunits, current_values),
                         offsetof(typunits, maximum_values),
                         offsetof(typunits, res),
                         offsetof(typunits, res_trial),
                         offsetof(typunits, domain),
                         offsetof(typunits, research_topic),
                         offsetof(typunits, hit),
                         offsetof(typunits, flag4_copy),
                         offsetof(typunits, armed),
                         offsetof(typunits, moving),
                         offsetof(typunits, forced_exit),
                         offsetof(typunits, in_transit),
                         offsetof(typunits, working),
                         offsetof(typunits, saved_byte_1),
                         offsetof(typunits, braking),
                         offsetof(typunits, saved_byte_2),
                         offsetof(typunits, doomed),
                         offsetof(typunits, paused),
                         offsetof(typunits, auto_survey),
                         offsetof(typunits, clearing),
                         offsetof(typunits, stored),
                         offsetof(typunits, building),
                         offsetof(typunits, job_done),
                         offsetof(typunits, descending),
                         offsetof(typunits, laying_mines),
                         offsetof(typunits, clearing_mines),
                         offsetof(typunits, marks),
                         offsetof(typunits, clearing_turns),
                         offsetof(typunits, rubble_id),
                         offsetof(typunits, marker_id),
                         offsetof(typunits, rubble_materials),
                         offsetof(typunits, carrier),
                         offsetof(typunits, stored_count),
                         offsetof(typunits, disabled_turns),
                         offsetof(typunits, build_queue),
                         offsetof(typunits, queue_length),
                         offsetof(typunits, build_value),
                         offsetof(typunits, order_kind),
                         offsetof(typunits, order_a),
                         offsetof(typunits, order_b),
                         offsetof(typunits, order_pending),
                         offsetof(typunits, aiming),
                         offsetof(typunits, firing),
                         offsetof(typunits, fire_phase),
                         offsetof(typunits, blast_timer),
                         offsetof(typunits, fire_timer),
                         offsetof(typunits, target_x),
                         offsetof(typunits, target_y),
                         offsetof(typunits, exposed),
                         offsetof(typunits, fired_upon),
                         offsetof(typunits, storage),
                         offsetof(typunits, detected)}));
static_assert(std::is_standard_layout_v<buytyp>);
// Matches the order in which set_purchase assigns the fields. A positional braced initialiser
// would follow the header order, so moving a field would also change what each position means.
static_assert(ascending({offsetof(buytyp, unit_type_name), offsetof(buytyp, cargo),
                         offsetof(buytyp, free)}));
static_assert(std::is_standard_layout_v<bookmarktyp>);
// x and y come before zoom here, while plrtyp has zoom before view_x and view_y. A bookmark
// therefore cannot be copied to or from the player's view as one block.
static_assert(ascending({offsetof(bookmarktyp, x), offsetof(bookmarktyp, y),
                         offsetof(bookmarktyp, zoom)}));
// AddLogMsg calls push_back on message_log, so that field is a growing container and the trait
// covers it as well. The check holds as long as the library's container type is standard-layout.
static_assert(std::is_standard_layout_v<plrtyp>);
// ResetPlayerSetup changes upgrades, purchase_list, purchase_count, credits and alliances, which
// do not form one run of memory. start_credits lies between purchase_count and credits and is the
// value credits is restored from, so clearing the stretch from purchase_list to credits as raw
// bytes would wipe it. A reset has to go field by field.
static_assert(ascending({offsetof(plrtyp, present),
                         offsetof(plrtyp, landed),
                         offsetof(plrtyp, setup_pending),
                         offsetof(plrtyp, setup_done),
                         offsetof(plrtyp, marking),
                         offsetof(plrtyp, surrendered),
                         offsetof(plrtyp, kind),
                         offsetof(plrtyp, reserved),
                         offsetof(plrtyp, upgrades),
                         offsetof(plrtyp, shop_copy),
                         offsetof(plrtyp, purchase_list),
                         offsetof(plrtyp, purchase_count),
                         offsetof(plrtyp, start_credits),
                         offsetof(plrtyp, credits),
                         offsetof(plrtyp, clan),
                         offsetof(plrtyp, colour),
                         offsetof(plrtyp, seen_colours),
                         offsetof(plrtyp, colour_number),
                         offsetof(plrtyp, colour_indexes),
                         offsetof(plrtyp, scan_counters),
                         offsetof(plrtyp, survey_map),
                         offsetof(plrtyp, reconnaissance),
                         offsetof(plrtyp, research_points),
                         offsetof(plrtyp, research_levels),
                         offsetof(plrtyp, working_centres),
                         offsetof(plrtyp, turns_left),
                         offsetof(plrtyp, idle_centres),
                         offsetof(plrtyp, zoom),
                         offsetof(plrtyp, view_x),
                         offsetof(plrtyp, view_y),
                         offsetof(plrtyp, view_values),
                         offsetof(plrtyp, landing_cell_x),
                         offsetof(plrtyp, landing_cell_y),
                         offsetof(plrtyp, display_options),
                         offsetof(plrtyp, name),
                         offsetof(plrtyp, password_digest),
                         offsetof(plrtyp, selection_count),
                         offsetof(plrtyp, selection),
                         offsetof(plrtyp, groups),
                         offsetof(plrtyp, bookmarks),
                         offsetof(plrtyp, alliances),
                         offsetof(plrtyp, message_log)}));
static_assert(std::is_standard_layout_v<gametyp>);
// players comes after the counters and flags, so turn, current_player and player_count stay put
// when plrtyp changes size. This list looks at the outer record alone: a swap inside plrtyp leaves
// these offsets as they were, which is why plrtyp has its own check above.
static_assert(ascending({offsetof(gametyp, save_time),
                         offsetof(gametyp, map_name),
                         offsetof(gametyp, save_file),
                         offsetof(gametyp, game_name),
                         offsetof(gametyp, rules),
                         offsetof(gametyp, turn),
                         offsetof(gametyp, current_player),
                         offsetof(gametyp, player_count),
                         offsetof(gametyp, unit_type_count),
                         offsetof(gametyp, unit_slot_count),
                         offsetof(gametyp, game_state),
                         offsetof(gametyp, list_value),
                         offsetof(gametyp, domain_count),
                         offsetof(gametyp, first_block_checksum),
                         offsetof(gametyp, second_block_checksum),
                         offsetof(gametyp, waiting_for_moves),
                         offsetof(gametyp, reserved_byte),
                         offsetof(gametyp, load_flags),
                         offsetof(gametyp, players),
                         offsetof(gametyp, lobby_passwords),
                         offsetof(gametyp, opening_turns),
                         offsetof(gametyp, opening_over),
                         offsetof(gametyp, map_width),
                         offsetof(gametyp, map_height),
                         offsetof(gametyp, tiles),
                         offsetof(gametyp, resources),
                         offsetof(gametyp, terrain),
                         offsetof(gametyp, units),
                         offsetof(gametyp, tracks),
                         offsetof(gametyp, cell_unit_lists)}));
static_assert(std::is_standard_layout_v<menusrec>);
// Entries stand two in a row, read left to right and then down. The gm3 fields change pattern:
// gm3_own_stock_a, gm3_own_stock_b, gm3_own_cap_a, gm3_own_cap_b keep stocks and caps together,
// while gm3_stock_a, gm3_cap_a, gm3_stock_b, gm3_cap_b alternate. An index calculation that fits
// one group reads the wrong field in the other. The mode_ and curs_ names are interleaved too, so
// neither prefix marks a solid block.
static_assert(ascending({offsetof(menusrec, rmnu_open),       offsetof(menusrec, rmnu),
                         offsetof(menusrec, rmnu_count),      offsetof(menusrec, status_line),
                         offsetof(menusrec, dialog_id),       offsetof(menusrec, gm3_amount),
                         offsetof(menusrec, gm3_own_stock_a), offsetof(menusrec, gm3_own_stock_b),
                         offsetof(menusrec, gm3_own_cap_a),   offsetof(menusrec, gm3_own_cap_b),
                         offsetof(menusrec, gm3_low),         offsetof(menusrec, gm3_high),
                         offsetof(menusrec, gm3_pos),         offsetof(menusrec, gm3_stock_a),
                         offsetof(menusrec, gm3_cap_a),       offsetof(menusrec, gm3_stock_b),
                         offsetof(menusrec, gm3_cap_b),       offsetof(menusrec, gm3_unit_a),
                         offsetof(menusrec, gm3_unit_b),      offsetof(menusrec, gm3_reset),
                         offsetof(menusrec, gm3_off),         offsetof(menusrec, gm3_fuel_off),
                         offsetof(menusrec, gm4_units),       offsetof(menusrec, gm4_count),
                         offsetof(menusrec, gm4_mat),         offsetof(menusrec, gm4_mat_cap),
                         offsetof(menusrec, gm4_fuel),        offsetof(menusrec, gm4_fuel_cap),
                         offsetof(menusrec, gm4_scroll),      offsetof(menusrec, zm3),
                         offsetof(menusrec, bm_first),        offsetof(menusrec, bm_sel),
                         offsetof(menusrec, bq_first),        offsetof(menusrec, bq_sel),
                         offsetof(menusrec, bm_row),          offsetof(menusrec, bq_row),
                         offsetof(menusrec, bm_speed),        offsetof(menusrec, bm_reverse),
                         offsetof(menusrec, bm_job),          offsetof(menusrec, place_type),
                         offsetof(menusrec, place_speed),     offsetof(menusrec, bm_count),
                         offsetof(menusrec, bm_items),        offsetof(menusrec, alloc_resv),
                         offsetof(menusrec, alloc_prod),      offsetof(menusrec, alloc_stock),
                         offsetof(menusrec, alloc_cap),       offsetof(menusrec, alloc_mine),
                         offsetof(menusrec, OnScreenChange),  offsetof(menusrec, mode_move),
                         offsetof(menusrec, mode_load),       offsetof(menusrec, mode_unload),
                         offsetof(menusrec, mode_transfer),   offsetof(menusrec, curs_fire),
                         offsetof(menusrec, curs_nogo),       offsetof(menusrec, curs_select),
                         offsetof(menusrec, mode_getin),      offsetof(menusrec, curs_shift),
                         offsetof(menusrec, mode_refuel),     offsetof(menusrec, mode_reload),
                         offsetof(menusrec, mode_repair),     offsetof(menusrec, mode_exit),
                         offsetof(menusrec, mode_attack),     offsetof(menusrec, mode_site),
                         offsetof(menusrec, mode_line),       offsetof(menusrec, curs_disable),
                         offsetof(menusrec, mode_disable),    offsetof(menusrec, curs_steal),
                         offsetof(menusrec, mode_steal),      offsetof(menusrec, curs_move),
                         offsetof(menusrec, unload_unit)}));
// A field added here, as in gametyp and menusrec, has to satisfy several checks together. A const
// field would end move assignment, and a class with virtual functions would end standard layout.
static_assert(std::is_standard_layout_v<kv_sysrec>);
// Two groups mirror each other with their halves turned round: first map_names, map_folders,
// map_descriptions and map_texts, then blocks_file and minimap_file; after that blocks_file_text
// and minimap_file_text come ahead of the four map_ fields ending in _texts. A position in one
// group does not give the position in the other. maximum_pixel_speed also precedes
// minimum_pixel_speed, and tidying either order in the header would stop the build.
static_assert(ascending({offsetof(kv_sysrec, cell_size),
                         offsetof(kv_sysrec, half_cell),
                         offsetof(kv_sysrec, saved_game_count),
                         offsetof(kv_sysrec, shown_saved_game_count),
                         offsetof(kv_sysrec, map_count),
                         offsetof(kv_sysrec, saved_game_list),
                         offsetof(kv_sysrec, player_filter),
                         offsetof(kv_sysrec, loaded_unit_set),
                         offsetof(kv_sysrec, unit_types_reloaded),
                         offsetof(kv_sysrec, unit_type_table),
                         offsetof(kv_sysrec, clan_table),
                         offsetof(kv_sysrec, map_names),
                         offsetof(kv_sysrec, map_folders),
                         offsetof(kv_sysrec, map_descriptions),
                         offsetof(kv_sysrec, map_texts),
                         offsetof(kv_sysrec, blocks_file),
                         offsetof(kv_sysrec, minimap_file),
                         offsetof(kv_sysrec, blocks_file_text),
                         offsetof(kv_sysrec, minimap_file_text),
                         offsetof(kv_sysrec, map_name_texts),
                         offsetof(kv_sysrec, map_folder_texts),
                         offsetof(kv_sysrec, map_description_texts),
                         offsetof(kv_sysrec, map_text_texts),
                         offsetof(kv_sysrec, language_table),
                         offsetof(kv_sysrec, russian),
                         offsetof(kv_sysrec, english),
                         offsetof(kv_sysrec, language_code),
                         offsetof(kv_sysrec, language_code_copy),
                         offsetof(kv_sysrec, rules),
                         offsetof(kv_sysrec, graphics_blocks),
                         offsetof(kv_sysrec, save_compression),
                         offsetof(kv_sysrec, clock),
                         offsetof(kv_sysrec, frame_time),
                         offsetof(kv_sysrec, acceleration),
                         offsetof(kv_sysrec, maximum_pixel_speed),
                         offsetof(kv_sysrec, minimum_pixel_speed),
                         offsetof(kv_sysrec, landings_too_close),
                         offsetof(kv_sysrec, minimap_redraw),
                         offsetof(kv_sysrec, maps_folder),
                         offsetof(kv_sysrec, language_folder),
                         offsetof(kv_sysrec, save_folder),
                         offsetof(kv_sysrec, first_game_save_folder),
                         offsetof(kv_sysrec, unit_sets_folder),
                         offsetof(kv_sysrec, base_folder),
                         offsetof(kv_sysrec, game_server),
                         offsetof(kv_sysrec, unit_set_list),
                         offsetof(kv_sysrec, autosave),
                         offsetof(kv_sysrec, language),
                         offsetof(kv_sysrec, network_result_pending),
                         offsetof(kv_sysrec, network_busy),
                         offsetof(kv_sysrec, network_request),
                         offsetof(kv_sysrec, network_result),
                         offsetof(kv_sysrec, network_text),
                         offsetof(kv_sysrec, network_file),
                         offsetof(kv_sysrec, filter_flag_set),
                         offsetof(kv_sysrec, filter_flag_clear),
                         offsetof(kv_sysrec, newest_only),
                         offsetof(kv_sysrec, save_list_stale),
                         offsetof(kv_sysrec, log_file),
                         offsetof(kv_sysrec, logging_on),
                         offsetof(kv_sysrec, run_counter),
                         offsetof(kv_sysrec, realtime_debug),
                         offsetof(kv_sysrec, plugin_handle),
                         offsetof(kv_sysrec, plugin_loaded),
                         offsetof(kv_sysrec, plugin_request_entry),
                         offsetof(kv_sysrec, plugin_setup_entry),
                         offsetof(kv_sysrec, plugin_name),
                         offsetof(kv_sysrec, second_player_computer)}));
