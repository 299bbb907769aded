// Helpers of the game scenes that the rules and the command tests share:
// placing a unit with its scan, and giving a player a password.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/rules/resource_domains.h"
#include "core/rules/scan_fog.h"
#include "foundation/codecs/md5.h"
#include "support/core_fixture.h"

// A unit entered into the cells with its owner's scan; domains renumbered.
inline int32_t place_scanned(const std::string& type, int32_t x, int32_t y, int32_t player) {
  int32_t id = fixture_unit(type, x, y, player);
  EXPECT_GE(id, 0) << type;
  Addscan(id, player);
  refresh_domains();
  return id;
}

// Stores the MD5 digest of password as the player's.
inline void set_password(int32_t player, const std::string& password) {
  md5_digest d;
  md5_string(d, password);
  kv_assign(game.players[player].password_digest, md5_hex(d));
}
