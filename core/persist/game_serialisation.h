// A game as the two byte blocks of a saved game. Block 1 holds the header,
// the rules and every player's first part (all the saved-game list reads);
// block 2 the players' second parts, the resource layer and every unit slot.
// Rules:
// - Each record has one field list (save_fields.h) that the writer and the
//   readers both walk; there are no field names or lengths in the stream
//   besides the texts' own.
// - Derived state (scan counters, cell lists, domains, research counts,
//   mining, graphics bindings) is not stored: fix_loaded_game rebuilds it.
//   A carrier's stored count is every unit aboard it, whoever owns it; a
//   mobile builder's job asks no more materials a turn than its cargo holds.
// - The readers take a save_reader positioned at their part and leave it
//   behind it; a count that is out of range or does not fit the bytes left
//   marks the reader bad, and nothing is allocated for it.
// - The readers look at nothing but the stream and the record they fill (no
//   unit set, no map, no other game), so a file is read whole into any
//   record and fixed up afterwards.
// - Files of versions save_version_oldest..save_version are read; older
//   ones lack the fields named below and read them as their defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/persist/save_stream.h"

struct gametyp;

constexpr int32_t save_version = 20111224;
constexpr int32_t save_version_oldest = 20110210;
constexpr int32_t save_version_opening = 20110213;  // up to it: no opening turns
constexpr int32_t save_version_layers = 20110905;   // before it: no layer, no order due

constexpr uint32_t save_slot_empty = 0x0BCDEF11;
constexpr uint32_t save_slot_unit = 0x01FEDCBA;

// Largest map side and unit-type count a file may claim.
constexpr int32_t save_map_side_max = 4096;
constexpr int32_t save_unit_types_max = 32767;

// Shortens the message logs before saving: with c = turn - 10 > 0, a log
// keeps the entries from its first turn entry of turn c or later (all go when
// there is none). Changes the running game.
void trim_message_logs();
// An estimate of the stream's size in bytes; the writer's buffer grows
// beyond it as needed.
int32_t calc_save_size();
// Writes both blocks of the running game into out, with both checksum slots
// patched; size1 := the length of block 1. Saves use save_version; an older
// version leaves out the fields it lacks. False (logged, out empty) when the
// buffer cannot be had.
bool write_save_blocks(std::vector<uint8_t>& out, size_t& size1, int32_t version = save_version);
// The checksum slots: the complement of CRC-32 over block 1 with both slots
// 0, and over block 2. slot_pos is the offset of slot 1 in block 1.
uint32_t block1_checksum(std::vector<uint8_t>& block1_and_2, size_t size1, size_t slot_pos);
uint32_t block2_checksum(const std::vector<uint8_t>& block1_and_2, size_t size1, size_t total);

// Block 1, in order. The version text's number (r.version is set to it).
int32_t read_save_version(save_reader& r);
// Debug flag, map name and the two checksum slots; slot_pos := offset of slot 1.
void read_map_and_slots(gametyp& g, save_reader& r, size_t& slot_pos);
// Game state .. the unit set's name; player count must lie in 0..20.
void read_game_fields(gametyp& g, save_reader& r);
// The rest of the rules, up to (not including) their marker.
void read_rules_fields(gametyp& g, save_reader& r);
// A player's first part, without its marker.
void read_player_header(gametyp& g, int32_t p, save_reader& r);
// Block 2. A player's second part without its marker. The map size stored in
// it must equal g's; a record without a map size (0) takes the stored one.
void read_player_world(gametyp& g, int32_t p, save_reader& r);
// The resource layer of g's map size, without its marker.
void read_resource_layer(gametyp& g, save_reader& r);
// One unit slot: empty, or a fresh unit record read from the stream.
void read_unit_slot(gametyp& g, int32_t slot, save_reader& r);
// Stage 0 binds the players to the loaded unit set, stage 1 the units (build
// queues included) and rebuilds the rest of the derived state. g is the
// running game (the rules' procedures work on it), read whole.
void fix_loaded_game(gametyp& g, int32_t stage);
