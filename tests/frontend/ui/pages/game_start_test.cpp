// A new game started from the lobby and a saved game loaded back, on the
// real core and the real front-end start-up over copies of the program
// folder's data and media sets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/persist/core_startup.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/prog_dir.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/loading_box.h"
#include "frontend/platform/spine/program_entry.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/unit_texts.h"
#include "frontend/ui/pages/game_start.h"
#include "frontend/ui/pages/page_building.h"
#include "frontend/ui/pages/page_dialogs.h"
#include "frontend/ui/pages/screen_helpers.h"
#include "frontend/platform/services/map_window.h"
#include "support/program_copy.h"
#include "support/test_support.h"

namespace {

// Gives each test its own copy of the program folder, so that saves, damaged files and settings
// end up in a temporary directory. saved_prog_dir holds the real folder's path until TearDown puts
// it back.
struct GameStart : ::testing::Test {
  temp_dir dir;
  std::string saved_prog_dir;

  // The order matters: the program folder is switched before InitVKE, so that start-up reads the
  // copy, and the screen is open before InitLoad runs.
  void SetUp() override {
    use_program_copy(dir, saved_prog_dir);
    screen_width = 640;
    screen_height = 480;
    InitVKE();
    // With autosaving off, the save folder holds only what a test saves itself.
    psysrec->autosave = 0;
    OpenScreen(640, 480, 8, 0, "test", FrameCallback, EventCallback);
    InitLoad();
  }
  void TearDown() override { leave_program_copy(saved_prog_dir); }
  // Goes through pgame on each call, so it reads the record as it stands after a start or a load.
  plrtyp& player(int32_t i) { return pgame->players[static_cast<size_t>(i)]; }
};

}  // namespace

// Starts the first map with the lobby's defaults and checks what the start must set for each
// player, then the colour table built for player 0.
TEST_F(GameStart, ANewGameFromTheLobbyReachesTheSetUpOfItsFirstPlayer) {
  ASSERT_GE(map_count, 1);
  ASSERT_EQ(pgame->player_count, 2);  // the lobby's default players
  // A password left over from the lobby must be gone after the start, so one is planted here.
  kv_assign(pgame->lobby_passwords[0], "typed before");
  // The amount is set in the system record's rules and must turn up as each player's credits.
  psysrec->rules.starting_gold = 345;
  map_selected = 0;
  VKE_InitGame();
  ASSERT_EQ(pgame->game_state, 3) << error_box_title << ": " << error_box_text;
  EXPECT_EQ(loading_active, 0);
  EXPECT_EQ(frame_menu_id, fm_plrsetup);
  EXPECT_EQ(kv_text(pgame->map_name), map_names[0]);
  EXPECT_GE(loading_progress, 0.1F);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(kv_text(pgame->lobby_passwords[static_cast<size_t>(i)]).empty());
    EXPECT_EQ(player(i).credits, 345);
    EXPECT_EQ(player(i).view_x, tile_half * pgame->map_width);
    EXPECT_EQ(player(i).zoom, static_cast<float>(mapview.max_zoom));
    // There is one entry per player and one more, so two players give 3.
    ASSERT_EQ(player(i).colour_indexes.size(), 3U);
    EXPECT_EQ(player(i).colour_indexes[0], 238);
  }
  // rfind with start 0 can match only at the beginning, so this checks that the save name starts
  // with the game name and an underscore.
  EXPECT_EQ(save_name_text.rfind(kv_text(pgame->game_name) + "_", 0), 0U) << save_name_text;
  // Entries 32..39 carry the owner's ramp; the rest map to themselves.
  const uint8_t* table = PlayerColorTable(0);
  EXPECT_EQ(table[31], 31);
  EXPECT_EQ(table[40], 40);
  const crgb c = player(0).colour;
  // Scales a colour channel by f / 255 and rounds: 128 at 200 gives 100.39, so 100.
  const auto shade = [](uint8_t v, double f) { return static_cast<uint8_t>(std::lround(v * f / 255.0)); };
  // The table holds palette indexes, so the shade is looked up as its nearest palette colour. The
  // channels are given in the order blue, green, red.
  EXPECT_EQ(table[32], NearestColor(crgb{shade(c.b, 200), shade(c.g, 200), shade(c.r, 200)}));
}

// Saves a game, ends it and loads it again, so that everything checked afterwards comes from the
// file.
TEST_F(GameStart, ASavedGameLoadsBackIntoPlay) {
  map_selected = 0;
  VKE_InitGame();
  ASSERT_EQ(pgame->game_state, 3) << error_box_title << ": " << error_box_text;
  const std::string map = kv_text(pgame->map_name);
  // A zoom of 0 is saved on purpose: after loading, the current player's zoom must be 1.
  player(0).zoom = 0;
  ASSERT_TRUE(save_game_as("round trip"));
  // Ending the game first proves that the state seen after the load was not simply left over.
  VKE_HaltGame();
  ASSERT_EQ(pgame->game_state, 0);
  InitGameLoad("round trip.kvs", "round trip");
  ASSERT_NE(pgame->game_state, 0);
  EXPECT_EQ(loading_active, 0);
  EXPECT_EQ(frame_menu_id, fm_mainmenu);
  EXPECT_EQ(kv_text(pgame->map_name), map);
  EXPECT_EQ(player(pgame->current_player).zoom, 1.0F);
  for (int32_t i = 0; i < pgame->player_count; ++i)
    EXPECT_EQ(player(i).colour_indexes.size(), static_cast<size_t>(pgame->player_count + 1));
}

// Both kinds of failure must end alike: no game, the loading box closed, the main menu shown and
// the file named in the error.
TEST_F(GameStart, ASaveThatCannotBeLoadedEndsOnTheMainMenuWithItsError) {
  // A first game's save that does not import, and a file that is not there.
  ASSERT_TRUE(write_host_file(dir.path + "data/save/old.hot", std::string(40, 'x')));
  for (const char* file : {"old.hot", "missing.kvs"}) {
    error_box_shown = 0;
    InitGameLoad(file, file);
    EXPECT_EQ(pgame->game_state, 0) << file;
    EXPECT_EQ(loading_active, 0) << file;
    EXPECT_EQ(frame_menu_id, fm_mainmenu) << file;
    EXPECT_EQ(error_box_shown, 1) << file;
    EXPECT_EQ(error_box_text, LangStr("err-load-failed") + " " + file);
  }
}

// A load over a running game must not touch that game until the file has proved good. State, map
// and names are compared after each refusal.
TEST_F(GameStart, ARefusedSaveLoadedOverARunningGameLeavesItPlaying) {
  map_selected = 0;
  VKE_InitGame();
  ASSERT_EQ(pgame->game_state, 3) << error_box_title << ": " << error_box_text;
  ASSERT_TRUE(save_game_as("good"));
  const std::string folder = dir.path + "data/save/";
  std::string bytes = read_host_file(folder + "good.kvs");
  // The index is seven eighths into the file: 8000 bytes would give 7000.
  char& c = bytes[bytes.size() * 7 / 8];  // inside the second block's text
  // Choosing between two letters makes sure the byte really changes, while the file keeps its
  // length.
  c = c == 'A' ? 'B' : 'A';
  ASSERT_TRUE(write_host_file(folder + "damaged.kvs", bytes));
  ASSERT_TRUE(write_host_file(folder + "junk.kvs", "not a saved game"));
  const std::string map = kv_text(pgame->map_name), name = kv_text(pgame->game_name);
  // The order counts: junk.kvs comes last, because the exact error text is checked after the loop
  // and belongs to the last file.
  for (const char* file : {"damaged.kvs", "junk.kvs"}) {
    error_box_shown = 0;
    InitGameLoad(file, file);
    EXPECT_EQ(pgame->game_state, 3) << file;
    EXPECT_EQ(loading_active, 0) << file;
    EXPECT_EQ(kv_text(pgame->map_name), map) << file;
    EXPECT_EQ(kv_text(pgame->game_name), name) << file;
    EXPECT_EQ(error_box_shown, 1) << file;
    EXPECT_NE(error_box_text.find(file), std::string::npos) << error_box_text;
  }
  // The core says what is wrong with a damaged file; the front end says the
  // rest.
  EXPECT_EQ(error_box_text, LangStr("err-load-failed") + " junk.kvs");
  // The same running game is replaced once the file is good, so the refusals above left loading
  // itself usable.
  InitGameLoad("good.kvs", "good");
  EXPECT_NE(pgame->game_state, 0);
  EXPECT_EQ(loading_active, 0);
  EXPECT_EQ(kv_text(pgame->save_file), "good.kvs");
}

// Takes one turn through four loads and saves: saved in play, saved again while waiting for the
// password, resumed, and then given to a computer player.
TEST_F(GameStart, ATurnSavedInPlayAsksItsPlayersPasswordOnLoad) {
  map_selected = 0;
  VKE_InitGame();
  ASSERT_EQ(pgame->game_state, 3) << error_box_title << ": " << error_box_text;
  // The game is put in play by hand, with player 1 on turn and a password set, instead of going
  // through the set-up pages.
  pgame->game_state = 1;
  pgame->current_player = 1;
  kv_assign(player(1).password_digest, password_digest("secret"));
  const int32_t turn = pgame->turn;
  ASSERT_TRUE(save_game_as("in play"));
  VKE_HaltGame();
  InitGameLoad("in play.kvs", "in play");
  ASSERT_EQ(pgame->game_state, 2);  // the handover page, for the player whose turn it is
  EXPECT_EQ(resume_password, 1);
  EXPECT_EQ(incoming_player(), 1);
  // Saved from the handover page, it is still player 1's turn in play.
  ASSERT_TRUE(save_game_as("waiting"));
  VKE_HaltGame();
  InitGameLoad("waiting.kvs", "waiting");
  ASSERT_EQ(pgame->game_state, 2);
  EXPECT_EQ(resume_password, 1);
  EXPECT_EQ(incoming_player(), 1);
  handover_password_text = "wrong";
  // A wrong password must leave the handover page up and show an error. The error flag is cleared
  // before the right one is tried.
  accept_turn_password();
  EXPECT_EQ(pgame->game_state, 2);
  EXPECT_EQ(error_box_shown, 1);
  error_box_shown = 0;
  handover_password_text = "secret";
  accept_turn_password();
  EXPECT_EQ(pgame->game_state, 1);
  EXPECT_EQ(pgame->current_player, 1);  // the same turn goes on
  // An ordinary handover leads to a new turn, while this one only resumes, so the turn number must
  // be unchanged.
  EXPECT_EQ(pgame->turn, turn);
  EXPECT_EQ(resume_password, 0);
  EXPECT_TRUE(pmenus->status_line.text.empty());  // the loaded "Turn N" is not repeated below the handover's
  // A computer player's turn goes on at once.
  player(1).kind = 2;
  ASSERT_TRUE(save_game_as("computer"));
  VKE_HaltGame();
  InitGameLoad("computer.kvs", "computer");
  EXPECT_EQ(pgame->game_state, 1);
  EXPECT_EQ(resume_password, 0);
}
