// The command-test game (CommandGame) with the unit types the menu, dialog,
// build-menu, transfer, storage and shop tests share: a truck, a fuel
// tanker, a constructor that builds huts and halls, a workshop that builds
// buggies, a transport, an aircraft carrier, an armed scout, and the
// default purchase units (constructor, engineer, surveyor).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command_game.h"
#include "core/model/db_records.h"

struct DialogGame : CommandGame {
  // Ids passed to menus.OnScreenChange, in order.
  static std::vector<int32_t> screens;

  void SetUp() override;
  // The type record of a name (the test fails when it is unknown).
  static typunitsdb& type(const std::string& name);
  static int32_t type_index(const std::string& name);
  // Makes id the current player's whole selection.
  void select(int32_t id);
  // Ids of the command menu's items, in order.
  static std::vector<int32_t> menu_ids();
  // Loads unit into carrier (the test fails when it cannot).
  static void store(int32_t unit, int32_t carrier);
  // Gives clan 0 (every player's clan in these tests) a bonus for a type.
  static void clan_bonus(const std::string& type, const parstyp& values);
};
