#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/player_log.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/turns.h"
#include "foundation/text/cp1251.h"
#include "game_helpers.h"
#include "support/core_fixture.h"
#include "turn_game.h"

using Turns = TurnGame;

TEST_F(Turns, EndingTheTurnBeforeLandingDoesNothing) {
  player(0).landed = 0;
  menus.status_line.text = "kept";
  do_end_turn_request();
  EXPECT_EQ(game.game_state, 1);
  EXPECT_EQ(game.current_player, 0);
  EXPECT_EQ(game.waiting_for_moves, 0);
  EXPECT_EQ(menus.status_line.text, "kept");
}

// A placement still waiting for its cell is not handed to the next player:
// his first click would set this player's line of buildings down.
TEST_F(Turns, EndingTheTurnEndsEveryPendingPlacement) {
  menus.mode_line = 1;
  menus.mode_site = 1;
  menus.bm_job = 4;
  do_end_turn_request();
  EXPECT_EQ(game.game_state, 2);
  EXPECT_EQ(menus.mode_line, 0);
  EXPECT_EQ(menus.mode_site, 0);
  EXPECT_EQ(menus.bm_job, 0);
}

// Walking units block the end of the turn; a paused one only while it can
// still afford its next step.
TEST_F(Turns, MovingUnitsBlockTheEndOfTheTurn) {
  struct Case {
    const char* name;
    bool paused, in_transit;
    int16_t speed, fuel;
    bool fuel_rule;
    bool blocks, unpaused;
  };
  const Case cases[] = {
      {"walking", false, false, 0, 0, false, true, false},
      {"between two cells", true, true, 0, 0, false, true, false},
      {"paused, can afford", true, false, 25, 0, false, true, true},
      {"paused, spent", true, false, 5, 0, false, false, false},
      {"paused, no fuel", true, false, 25, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SetUp();
    sysrec.unit_type_table[FindUnitType("tank")].base_values.fuel = 5;
    game.rules.fuel = c.fuel_rule;
    int32_t t = place("tank", 1, 1);
    give_path(t, 4, c.paused);
    unit(t).in_transit = c.in_transit;
    unit(t).current_values.speed = c.speed;
    unit(t).current_values.fuel = c.fuel;
    do_end_turn_request();
    EXPECT_EQ(game.waiting_for_moves, c.blocks) << c.name;
    EXPECT_EQ(game.game_state, c.blocks ? 1 : 2) << c.name;
    if (c.paused && !c.in_transit) {
      EXPECT_EQ(unit(t).paused, c.unpaused ? 0 : 1) << c.name;
    }
  }
}

// The handover: a wrong password changes nothing, the right one refreshes the
// incoming player's units; the typed text is wiped either way.
TEST_F(Turns, PasswordGuardsTheHandover) {
  int32_t mine = place("tank", 1, 1, 0), theirs = place("tank", 12, 9, 1);
  unit(mine).current_values.shots = 0;
  unit(theirs).current_values.shots = 0;
  unit(theirs).current_values.speed = 3;
  do_end_turn_request();
  ASSERT_EQ(game.game_state, 2);

  std::string typed = "alpha";  // player 0's, not player 1's
  EXPECT_FALSE(next_turn(typed, false));
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(game.game_state, 2);
  EXPECT_EQ(game.current_player, 0);
  EXPECT_EQ(unit(theirs).current_values.shots, 0);
  EXPECT_TRUE(player(1).message_log.empty());

  typed = "BETA";  // case counts
  EXPECT_FALSE(next_turn(typed, false));
  typed = "beta";
  EXPECT_TRUE(next_turn(typed, false));
  EXPECT_TRUE(typed.empty());
  EXPECT_EQ(game.game_state, 1);
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(game.turn, 1);  // no wrap yet
  EXPECT_EQ(unit(theirs).current_values.shots, 2);
  EXPECT_EQ(unit(theirs).current_values.speed, 100);
  EXPECT_EQ(unit(mine).current_values.shots, 0);
  ASSERT_EQ(player(1).message_log.size(), 1u);
  const logmsgtyp& m = player(1).message_log[0];
  EXPECT_EQ(m.kind, msg_turn_begins);
  EXPECT_EQ(m.first_unit[0], 22);
  EXPECT_EQ(m.first_unit[5], 1);

  do_end_turn_request();
  EXPECT_TRUE(pass("alpha"));
  EXPECT_EQ(game.current_player, 0);
  EXPECT_EQ(game.turn, 2);  // the order wrapped
  EXPECT_EQ(player(0).message_log.back().first_unit[5], 2);
}

TEST_F(Turns, AnyPasswordWithTheNoPasswordRuleOrSkip) {
  game.rules.no_password = 1;
  EXPECT_TRUE(pass(""));
  EXPECT_EQ(game.current_player, 1);
  game.rules.no_password = 0;
  EXPECT_TRUE(pass("nonsense", true));
  EXPECT_EQ(game.current_player, 0);
}

// The incoming player with his set-up to do gets state 3; his next call only
// marks it done.
TEST_F(Turns, SetUpOfTheIncomingPlayer) {
  player(1).setup_pending = 1;
  EXPECT_TRUE(pass("beta"));
  EXPECT_EQ(game.game_state, 3);
  EXPECT_EQ(game.current_player, 1);
  size_t log = player(1).message_log.size();
  EXPECT_TRUE(pass("whatever"));
  EXPECT_EQ(game.game_state, 1);
  EXPECT_EQ(game.current_player, 1);
  EXPECT_FALSE(player(1).setup_pending);
  EXPECT_TRUE(player(1).setup_done);
  EXPECT_EQ(player(1).message_log.size(), log);
}

// Three players, three opening turns: each plays his opening turns without
// a handover, then the order wraps into the normal game at turn 2.
TEST_F(Turns, OpeningTurnsPassWithoutHandover) {
  fixture_players(3);
  const char* passwords[] = {"alpha", "beta", "gamma"};
  for (int32_t p = 0; p < 3; ++p) {
    player(p).landed = 1;
    set_password(p, passwords[p]);
  }
  game.opening_turns = 3;
  game.opening_over = 0;
  std::vector<std::pair<int32_t, int32_t>> seen;  // (player, turn)
  for (int step = 0; step < 9; ++step) {
    do_end_turn_request();
    if (game.game_state == 2) {
      int32_t next = (game.current_player + 1) % 3;
      if (next == 0) {
        // A wrong password at the wrap changes nothing.
        EXPECT_FALSE(pass("wrong"));
        EXPECT_EQ(game.opening_over, 0);
        EXPECT_EQ(game.turn, 3);
      }
      ASSERT_TRUE(pass(passwords[next]));
    }
    seen.emplace_back(game.current_player, game.turn);
  }
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {0, 2}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(game.opening_over, 1);
  do_end_turn_request();
  EXPECT_EQ(game.game_state, 2);  // handover from now on
}

TEST_F(Turns, LandingsTooCloseRestartTheLanding) {
  game.turn = 0;
  game.current_player = 1;
  sysrec.landings_too_close = 1;
  EXPECT_FALSE(pass("alpha"));
  EXPECT_EQ(calls, std::vector<std::string>{"clear_planet"});
  EXPECT_EQ(game.turn, 0);
}

// The end of the landing round: deposits are laid, every unit gets the
// allocation 16 and the move passes to player 0 with turn 1.
TEST_F(Turns, LandingRoundEnds) {
  game.turn = 0;
  game.current_player = 1;
  int32_t d = place("depot", 3, 8);
  do_end_turn_request();
  EXPECT_EQ(game.game_state, 2);
  EXPECT_EQ(unit(d).res.alloc[0], 16);
  EXPECT_EQ(unit(d).res.alloc[2], 16);
  EXPECT_TRUE(pass("alpha"));
  EXPECT_EQ(game.turn, 1);
  EXPECT_EQ(game.current_player, 0);
}

TEST_F(Turns, AutosaveNamesOneFileInTheSaveFolder) {
  sysrec.autosave = 1;
  kv_assign(sysrec.save_folder, "/kvrruntime/save");
  kv_assign(game.game_name, "../up/../Game-3");
  EXPECT_TRUE(pass("beta"));
  EXPECT_EQ(calls, std::vector<std::string>{"save /kvrruntime/save/Autosave-___up____Game-3.kvs"});
}

TEST_F(Turns, AFailedAutosaveIsToldOnceAndThePlayGoesOn) {
  sysrec.autosave = 1;
  kv_assign(sysrec.save_folder, "save");
  kv_assign(game.game_name, "G");
  hooks.SaveGameProc = [](const std::string& path) {
    calls.push_back("save " + path);
    return path.empty();  // every autosave fails
  };
  hooks.ErrorBoxProc = [](const std::string& text, const std::string& title) {
    calls.push_back("box " + title + ": " + text);
  };
  EXPECT_TRUE(pass("beta"));
  EXPECT_EQ(game.current_player, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"save save/Autosave-G.kvs", "box err: err-autosave save/Autosave-G.kvs"}));
  // A save that works says nothing.
  calls.clear();
  hooks.SaveGameProc = [](const std::string& path) {
    calls.push_back("save " + path);
    return true;
  };
  EXPECT_TRUE(pass("alpha"));
  EXPECT_EQ(calls, std::vector<std::string>{"save save/Autosave-G.kvs"});
}

TEST_F(Turns, ComputerPlayerIsAskedToAct) {
  player(1).kind = 2;
  EXPECT_TRUE(pass("beta"));
  player(0).kind = 2;
  player(0).setup_pending = 0;
  EXPECT_TRUE(pass("alpha"));
  player(1).setup_pending = 1;
  EXPECT_TRUE(pass("beta"));
  EXPECT_EQ(calls, (std::vector<std::string>{"ai 1 1", "ai 1 0", "ai 0 1"}));
}

// Computer players with empty passwords that pass at once: each request
// waits for the next frame instead of nesting inside the previous one.
TEST_F(Turns, ComputerPlayersNeverNestTheirRequests) {
  static int depth, deepest;
  depth = deepest = 0;
  set_password(0, "");
  set_password(1, "");
  player(0).kind = player(1).kind = 2;
  ai_action = [](int32_t) {
    deepest = std::max(deepest, ++depth);
    std::string none;
    next_turn(none, false);
    --depth;
  };
  EXPECT_TRUE(pass(""));
  EXPECT_EQ(game.current_player, 0);  // player 1 passed at once
  EXPECT_EQ(calls, std::vector<std::string>{"ai 1 1"});
  for (int frame = 0; frame < 6; ++frame) deliver_ai_requests();
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[1], "ai 1 0");
  EXPECT_EQ(calls[2], "ai 1 1");
  EXPECT_EQ(game.turn, 5);
  // A request for a player who is no longer a computer player is dropped.
  player(0).kind = 1;
  deliver_ai_requests();
  EXPECT_EQ(calls.size(), 7u);
  deliver_ai_requests();
  EXPECT_EQ(calls.size(), 7u);
}

// Computer players due for their set-up are asked at once, also from inside
// another computer player's request: the set-up screens run no tick.
TEST_F(Turns, SetUpRequestsOfComputerPlayersFollowAtOnce) {
  static int depth, deepest;
  depth = deepest = 0;
  fixture_players(3);
  game.turn = 0;
  set_password(0, "alpha");
  for (int32_t p : {1, 2}) {
    player(p).kind = 2;
    player(p).setup_pending = 1;
    set_password(p, "");
  }
  ai_action = [](int32_t) {
    deepest = std::max(deepest, ++depth);
    std::string none;
    next_turn(none, false);  // the set-up is done
    next_turn(none, false);  // the landing turn passes on
    --depth;
  };
  EXPECT_TRUE(pass("", true));
  EXPECT_EQ(calls, (std::vector<std::string>{"ai 0 1", "ai 0 2"}));
  EXPECT_EQ(deepest, 2);
  EXPECT_EQ(game.current_player, 2);
  EXPECT_EQ(game.game_state, 2);  // player 0's password was not given
  EXPECT_TRUE(player(1).setup_done);
  EXPECT_TRUE(player(2).setup_done);
  deliver_ai_requests();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Turns, AircraftBurnFuelInFlight) {
  game.rules.fuel = 1;
  int32_t flying = place("plane", 1, 1), landed = place("plane", 3, 1);
  for (int32_t id : {flying, landed}) unit(id).current_values.fuel = 5;
  unit(landed).altitude = 0;
  unit_turn_start(flying);
  unit_turn_start(landed);
  EXPECT_EQ(unit(flying).current_values.fuel, -5);
  EXPECT_EQ(unit(flying).doomed, 1);
  ASSERT_FALSE(player(0).message_log.empty());
  const logmsgtyp& m = player(0).message_log.back();
  EXPECT_EQ(m.kind, msg_aircraft_crashed);
  EXPECT_EQ(m.first_unit[0], 1);
  EXPECT_EQ(m.first_unit[2], FindUnitType("plane"));
  EXPECT_EQ(unit(landed).current_values.fuel, 5);
  EXPECT_EQ(unit(landed).doomed, 0);
}

// Movement left over carries into the new turn modulo the next step's base
// cost (both in tenths): less than a step's worth, so a unit waiting on its
// route with its whole speed left starts the turn with full speed, not
// twice it. A unit on its last step gets plain full speed.
TEST_F(Turns, SpeedCarriesOverModuloTheNextStep) {
  struct Case {
    int16_t left;
    float next_cost;
    int16_t speed;
  } cases[] = {{135, 10.0f, 105}, {100, 10.0f, 100}, {7, 10.0f, 107}, {100, 14.2f, 102}, {0, 10.0f, 100}};
  for (const Case& c : cases) {
    int32_t t = place("tank", 1, 1);
    give_path(t, 3, true);
    unit(t).path[1].base_cost = c.next_cost;
    unit(t).queue_length = 1;  // keeps it from pausing anew
    unit(t).current_values.speed = c.left;
    unit_turn_start(t);
    EXPECT_EQ(unit(t).current_values.speed, c.speed) << c.left << " " << c.next_cost;
    // Turn after turn the waiting unit never holds a step more than full speed.
    for (int turn = 0; turn < 10; ++turn) unit_turn_start(t);
    EXPECT_LT(unit(t).current_values.speed, 100 + c.next_cost) << c.left << " " << c.next_cost;
  }
  int32_t last = place("tank", 1, 2);
  give_path(last, 2, true);
  unit(last).step_index = 1;
  unit(last).current_values.speed = 7;
  unit_turn_start(last);
  EXPECT_EQ(unit(last).current_values.speed, 100);
}

TEST_F(Turns, PauseRulesAtTheStartOfATurn) {
  int32_t walker = place("tank", 1, 1), surveyor = place("tank", 2, 1),
          between = place("tank", 3, 1);
  for (int32_t id : {walker, surveyor, between}) give_path(id, 3, false);
  unit(surveyor).auto_survey = 1;
  unit(between).pixel_offset_x = 20;
  for (int32_t id : {walker, surveyor, between}) unit_turn_start(id);
  EXPECT_EQ(unit(walker).paused, 1);
  EXPECT_EQ(unit(walker).moving, 1);
  EXPECT_EQ(unit(surveyor).paused, 0);
  EXPECT_EQ(unit(between).moving, 0);  // stopped on its cell
  EXPECT_TRUE(unit(between).path.empty());
}

// Detection of a submerged unit fades by 2 a turn for a player who no longer
// detects it; the owner's own byte is cleared.
TEST_F(Turns, DetectionFadesAndDisabledUnitsRecover) {
  int32_t sub = place("sub", 5, 3, 0);
  unit(sub).detected = {};
  unit(sub).detected[0] = 4;
  unit(sub).detected[1] = 3;
  int32_t wall = place("wall", 8, 8, 0);
  unit(wall).disabled_turns = 1;
  unit(wall).working = 0;
  unit_turn_start(sub);
  unit_turn_start(wall);
  EXPECT_EQ(unit(sub).detected[1], 1);
  EXPECT_EQ(unit(sub).detected[0], 0);
  unit_turn_start(sub);
  EXPECT_EQ(unit(sub).detected[1], 0);
  EXPECT_EQ(unit(wall).disabled_turns, 0);
  EXPECT_EQ(unit(wall).working, 0);  // no flag 2: it does not start by itself
}

TEST_F(Turns, ClearingEndsWithTheRubbleValue) {
  int32_t dozer = place("dozer", 6, 6), rubble = place("smlrubble", 6, 6);
  unit(rubble).rubble_materials = 30;
  unit(dozer).res.stock[0] = 15;
  unit(dozer).clearing = 1;
  unit(dozer).working = 1;
  unit(dozer).clearing_turns = 2;
  unit(dozer).rubble_id = rubble;
  unit(dozer).work_cell_x = unit(dozer).work_cell_y = 6;
  unit_turn_start(dozer);
  EXPECT_TRUE(UnitExists(rubble));
  unit_turn_start(dozer);
  EXPECT_FALSE(UnitExists(rubble));
  EXPECT_EQ(unit(dozer).res.stock[0], 40);  // at most its capacity
  EXPECT_EQ(unit(dozer).clearing, 0);
}

// Self-repair: 4 x (maximum hits div maximum cost), at least 1, for one
// material of the domain; not when hit this turn or without materials.
TEST_F(Turns, DamagedStructuresRepairThemselves) {
  int32_t depot = place("depot", 8, 8), wall = place("depot", 9, 8), hit = place("depot", 10, 8),
          hut = place("hut", 11, 8);
  unit(depot).res.stock[0] = 2;
  unit(wall).current_values.hits = 10;
  unit(hit).current_values.hits = 10;
  unit(hit).hit = 1;
  unit(hut).current_values.hits = 5;
  self_repair(wall);
  self_repair(hit);
  self_repair(hut);  // costs nothing: one hit
  EXPECT_EQ(unit(wall).current_values.hits, 14);
  EXPECT_EQ(unit(hit).current_values.hits, 10);
  EXPECT_EQ(unit(hut).current_values.hits, 6);
  int32_t left = 0;
  for (int32_t id : {depot, wall, hit, hut}) left += unit(id).res.stock[0];
  EXPECT_EQ(left, 0);
  unit(wall).current_values.hits = 29;
  self_repair(wall);
  EXPECT_EQ(unit(wall).current_values.hits, 29);  // the domain has no materials
  unit(depot).res.stock[0] = 1;
  self_repair(wall);
  EXPECT_EQ(unit(wall).current_values.hits, 30);  // never above the maximum
}

// A mobile builder pays each turn from its cargo; its finished job is
// reported and waits to be set down.
TEST_F(Turns, ConstructionAdvancesAndFinishes) {
  int32_t b = place("builder", 4, 10);
  typunits& u = unit(b);
  u.res.stock[0] = 10;
  u.building = 1;
  u.working = 1;
  u.queue_length = 1;
  bldqtyp& e = u.build_queue[0];
  kv_assign(e.type_name, "tank");
  e.type_index = FindUnitType("tank");
  e.work_left = 4;
  e.progress_per_turn = 2;
  e.materials_per_turn = 2;
  e.materials_left = 4;
  e.turns_left = 2;
  EXPECT_FALSE(build_turn_step(b, 0));
  EXPECT_EQ(e.work_left, 2);
  EXPECT_EQ(e.turns_left, 1);
  EXPECT_EQ(u.res.stock[0], 8);
  EXPECT_FALSE(build_turn_step(b, 0));
  EXPECT_EQ(e.work_left, 0);
  EXPECT_EQ(u.res.need_next[0], 0);
  EXPECT_FALSE(build_turn_step(b, 1));  // a mobile builder is no structure
  EXPECT_EQ(u.job_done, 1);
  EXPECT_EQ(u.building, 0);
  EXPECT_EQ(menus.status_line.text,
            "builder 1 (4:10) c" + std::string("троительство завершено: "_cp) + "tank");
  const logmsgtyp& m = player(0).message_log.back();
  EXPECT_EQ(m.kind, msg_unit_built);
  EXPECT_EQ(m.first_unit[2], FindUnitType("builder"));
  EXPECT_EQ(m.second_unit[2], FindUnitType("tank"));
  EXPECT_EQ(m.second_unit[3], 0);
}
