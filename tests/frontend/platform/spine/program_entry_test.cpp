// The start-up and shutdown orders on the real core facade with a stand-in
// core start-up and the real front-end steps on the program folder's media
// set: the log lines of both halves, the tile size, the caption, the hooks
// each module installs, and a whole run ended by a quit event.
#include "frontend/platform/spine/program_entry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/hooks.h"
#include "core/model/stop_request.h"
#include "core/model/system_record.h"
#include "core/rules/resource_map.h"
#include "foundation/codecs/bmp.h"
#include "foundation/codecs/image_registry.h"
#include "foundation/codecs/pcx.h"
#include "foundation/codecs/png.h"
#include "foundation/text/cp1251.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/game_field.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/spine/asset_startup.h"
#include "frontend/platform/services/core_forwarding.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_overlays.h"
#include "frontend/platform/services/frontend_hooks.h"
#include "frontend/platform/services/language.h"
#include "frontend/platform/services/layout.h"
#include "frontend/platform/spine/main_loop.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"
#include "frontend/platform/services/sound.h"
#include "frontend/platform/services/ui_hooks.h"
#include "frontend/platform/shared/page_origins.h"
#include "frontend/platform/shared/widgets.h"
#include "frontend/platform/spine_fixture.h"
#include "frontend/ui/pages/button_actions.h"
#include "support/core_fixture.h"

namespace {

using Lines = std::vector<std::string>;

std::string caption_seen;
int32_t setup_scale = 0;

// The saved setup as the core's start-up leaves it from the main
// configuration: the smallest screen, a quick frame rate, the scale asked,
// and two values the start-up sets again after reading it.
void store_saved_setup() {
  const std::string scale = std::to_string(setup_scale);
  const std::string block = std::string("РазпоX=640\r\nРазпоY=480\r\n"_cp) +
                            "FPS_Limit=100\r\nmapedge=1\r\nruncnt=4\r\nAllScale=" + scale + "\r\nUpScale=" + scale +
                            "\r\n";
  core_set_graphics_block("vke", block.data(), static_cast<int32_t>(block.size()));
}

// The settings step ends by fitting the asked window to the desktop; noted
// there: a value the block sets and a folder it leaves to the defaults.
void settings_fitted(uint8_t full, int32_t& w, int32_t& h) {
  FitToDesktop(full, w, h);
  spine_calls.push_back("settings read: AllScale " + std::to_string(all_scale) + ", Int " + path_int);
}

// The real start-up steps on the program folder's media set, with a stand-in
// core start-up that holds a saved setup.
struct Entry : SpineTest {
  void SetUp() override {
    SpineTest::SetUp();
    for (const char* set : {"kvmedia", "korvan"})
      std::filesystem::create_directory_symlink(std::string(KO_APP_DIR) + "/" + set, dir.path + set);
    stand_ins();
    pgame = nullptr;
    pmenus = nullptr;
    psysrec = nullptr;
    hooks.InitCoreProc = [](gametyp*& g, menusrec*& m, kv_sysrec*& s) {
      WriteLog("KVR", "core started");
      g = &game, m = &menus, s = &sysrec;
      store_saved_setup();
    };
    hooks.SetCellSizeProc = [](int32_t size) { spine_calls.push_back("cell size " + std::to_string(size)); };
    // The picture formats in the program's order, whatever an earlier test left.
    image_formats_release();
    png_init();
    pcx_init();
    bmp_init();
    setup_scale = 0;
    path_int = "elsewhere";
    exit_requested = 0;
  }
  void TearDown() override {
    hooks.InitCoreProc = kv_hooks{}.InitCoreProc;
    hooks.SetCellSizeProc = kv_hooks{}.SetCellSizeProc;
    hooks.ErrorBoxProc = kv_hooks{}.ErrorBoxProc;
    graphics_trace = Trace;
    exit_requested = 0;
    free_loaded();
    lang_table.clear();
    for (int_elem_rec& e : int_elems) e = {};
    error_box_shown = 0;
    DefaultSetup();
    SpineTest::TearDown();
  }
  // What the real steps loaded, which the recorders of the freeing steps keep.
  static void free_loaded() {
    free_gui();
    free_map_graphics();
    map_list_reset(0);
    FreeGraphics();
  }
  // The recorders of the entries reached from below, the settings' window fit among them.
  static void stand_ins() {
    record_frontend_hooks();
    fe_hooks.fit_to_desktop = settings_fitted;
  }
  // The log's lines that the start-up steps write when they begin.
  Lines step_lines() const {
    Lines out;
    for (const std::string& l : log_lines())
      for (std::string_view step : {"Загрузка языкого блока"_cp, "Загрузка конфигурации интерфейса"_cp,
                                    "Загрузка базовой графики"_cp, "Проверка карт"_cp, "Установка интерфейса"_cp})
        if (l.find(step) != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST(TileSize, AllScaleWins) {
  EXPECT_EQ(tile_size_for(0, 0), 64);
  EXPECT_EQ(tile_size_for(0, 1), 128);
  EXPECT_EQ(tile_size_for(1, 0), 32);
  EXPECT_EQ(tile_size_for(1, 1), 32);
}

TEST_F(Entry, InitVKEStartsTheCoreFirstAndSetsUpTheFrontEnd) {
  setup_scale = 1;
  InitVKE();
  EXPECT_EQ(pgame, &game);
  EXPECT_EQ(psysrec, &sysrec);
  EXPECT_EQ(log_lines(), (Lines{"KVR|core started", "VKE|VKE Korvan Ormis graphics V2012.03.23 started", "|",
                                "VKE|Loading...", "VKE|" + std::string("Загрузка языкого блока"_cp),
                                "VKE|" + std::string("Загрузка конфигурации интерфейса"_cp), "VKE|Finished init"}));
  // The defaults come before the saved setup (the folder set before them is
  // gone, the block's scale stays), the cell size follows from it.
  EXPECT_EQ(spine_calls, (Lines{"settings read: AllScale 1, Int kvmedia/int", "cell size 32"}));
  EXPECT_EQ(all_scale, 1);
  EXPECT_EQ(path_int, "kvmedia/int");
  EXPECT_EQ(FPS_Limit, 100);
  EXPECT_EQ(screen_width, 640);
  EXPECT_EQ(screen_height, 480);
  EXPECT_EQ(LangStr("err"), std::string("Ошибка"_cp));
  EXPECT_GT(int_elems[24].sx, 0);  // the layout's "FPS_box"
  EXPECT_EQ(tile_size, 32);
  EXPECT_EQ(tile_half, 16);
  EXPECT_EQ(mapedge, 0);
  EXPECT_EQ(runcnt, 5);
  EXPECT_EQ(frame_menu_id, fm_mainmenu);
  EXPECT_EQ(touch_toolbar, 1);
  EXPECT_EQ(toolbar_flags, kf_lbutton);
}

TEST_F(Entry, ModulesInstallTheirProceduresForOthers) {
  init_frontend_modules();
  EXPECT_NE(hooks.ErrorBoxProc, kv_hooks{}.ErrorBoxProc);
  EXPECT_FALSE(graphics_hooks_defaulted());
  EXPECT_EQ(frontend_hooks_at_default(), Lines{});
  EXPECT_EQ(ui_hooks_at_default(), Lines{});
}

TEST_F(Entry, LayoutBoxesOfTheOverlaysAreTheFpsAndUdcElements) {
  init_frontend_modules();
  int_elems[24] = int_elem_rec{10, 20, 30, 8, 1, 1};
  int_elems[25] = int_elem_rec{40, 12, 50, 9, 0, 0};  // from the right and bottom edges
  int32_t x, y, w, h;
  ASSERT_TRUE(layout_box(layout_fps_box, x, y, w, h));
  EXPECT_EQ((Lines{std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h)}),
            (Lines{"10", "20", "30", "8"}));
  ASSERT_TRUE(layout_box(layout_udc_box, x, y, w, h));
  EXPECT_EQ(x, screen_width - 40);
  EXPECT_EQ(y, screen_height - 12);
  EXPECT_EQ(w, 50);
  EXPECT_FALSE(layout_box(2, x, y, w, h));
  int_elems[24] = int_elems[25] = int_elem_rec{};
}

TEST_F(Entry, AWholeRunEndedByAQuitEvent) {
  // The modules first, then the recorders over the steps they installed.
  init_frontend_modules();
  stand_ins();
  // The layout's set-up is the last start-up step and ends by building the
  // menus: a quit pushed there waits for the loop.
  fe_hooks.resetgui_hook = [] {
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    caption_seen = title != nullptr ? title : "";
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  };
  MainRoutine();
  EXPECT_EQ(caption_seen, "Korvan Ormis  2012.03.23");
  EXPECT_EQ(dim_proc != nullptr, true);
  EXPECT_EQ(activation_handling, 1);
  const Lines want = {"KVR|core started",
                      "VKE|VKE Korvan Ormis graphics V2012.03.23 started",
                      "|",
                      "VKE|Loading...",
                      "VKE|" + std::string("Загрузка языкого блока"_cp),
                      "VKE|" + std::string("Загрузка конфигурации интерфейса"_cp),
                      "VKE|Finished init",
                      "VKE|Main graphics block",
                      "VKEGraph|" + std::string("Загрузка базовой графики"_cp),
                      "VKELoadSav|" + std::string("Проверка карт"_cp),
                      "VKE|" + std::string("Установка интерфейса"_cp),
                      "VKE|" + std::string("Загрузка завершена"_cp),
                      "VKE|Graphics closed.",
                      "KVR|" + std::string("------------- Завершение -------------"_cp),
                      "KVR|" + std::string("------------- Ок -------------"_cp)};
  EXPECT_EQ(log_lines(), want);
  const Lines shutdown = {"savesetup_hook", "freemaps_hook", "free_gui", "core HaltGame", "core SaveSetup",
                          "core SaveRules", "core ClearSysdata"};
  ASSERT_GE(spine_calls.size(), shutdown.size());
  EXPECT_EQ(Lines(spine_calls.end() - shutdown.size(), spine_calls.end()), shutdown);
  EXPECT_EQ(menus.OnScreenChange, ScreenChanged);
  EXPECT_FALSE(LockScreen());  // the display is closed
}

// SIGTERM while the graphics load ends the program there: the later loading
// steps are skipped, the main loop ends at once and the shutdown runs.
TEST_F(Entry, SigtermWhileLoadingSkipsTheRestAndShutsDown) {
  init_frontend_modules();
  stand_ins();
  graphics_trace = [](const char* tag, const std::string& text) {
    Trace(tag, text);
    std::raise(SIGTERM);
  };
  MainRoutine();
  EXPECT_EQ(step_lines(), (Lines{"VKE|" + std::string("Загрузка языкого блока"_cp),
                                 "VKE|" + std::string("Загрузка конфигурации интерфейса"_cp),
                                 "VKEGraph|" + std::string("Загрузка базовой графики"_cp)}));
  const Lines lines = log_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "VKE|" + std::string("Загрузка завершена"_cp)), 0);
  EXPECT_EQ(lines.back(), "KVR|" + std::string("------------- Ок -------------"_cp));
  EXPECT_EQ(spine_calls.back(), "core ClearSysdata");
}

namespace {

// The moment at which the signal comes, and the frames drawn.
std::string signal_step;
int signal_number = SIGTERM;
int frames_drawn = 0;

void step_reached(const std::string& step) {
  spine_calls.push_back(step);
  if (step == signal_step) std::raise(signal_number);
}

// The graphics' log lines tell where their loading is: the first is the
// start of InitGraph, a damaged minimap the map list's check.
void graphics_line(const char* tag, const std::string& text) {
  Trace(tag, text);
  if (text == "Загрузка базовой графики"_cp) step_reached("InitGraph");
  if (text.find("mini.bmp") != std::string::npos) step_reached("VKE_GetMaps");
}

// Every menu frame asks the widgets' page of the page geometry once.
void counted_frame_origin(int32_t& x, int32_t& y, int32_t& page) {
  frame_origin(x, y, page);
  if (++frames_drawn == 1) step_reached("frame");
  if (frames_drawn == 5) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
}

}  // namespace

// SIGTERM or SIGHUP at any moment of the start-up ends the program normally:
// what is still to come is skipped, no window opens when it came before one
// did, and the shutdown writes the settings. A signal that went astray shows
// as frames drawn: the fifth frame asks to quit, so nothing hangs.
TEST_F(Entry, ASignalAtAnyMomentOfTheStartUpEndsItNormally) {
  struct moment {
    const char* step;
    bool window_opens;
    int loading_steps_run;  // of InitGraph, VKE_GetMaps, InitInt
    int frames;
  };
  const moment moments[] = {
      {"core start-up", false, 0, 0}, {"VKE_LoadSetup", false, 0, 0}, {"cell size", false, 0, 0},
      {"InitGraph", true, 1, 0},      {"VKE_GetMaps", true, 2, 0},   {"resetgui_hook", true, 3, 0},
      {"frame", true, 3, 1},
  };
  const std::string_view loading_steps[] = {"Загрузка базовой графики"_cp, "Проверка карт"_cp, "Установка интерфейса"_cp};
  // One map whose minimap is damaged.
  write_host_file(dir.path + "maps/only/map.cfg", "minimap=mini.bmp\n");
  write_host_file(dir.path + "maps/only/mini.bmp", "not a picture");
  int n = 0;
  for (const moment& m : moments) {
    SCOPED_TRACE(m.step);
    signal_step = m.step;
    signal_number = ++n % 2 != 0 ? SIGTERM : SIGHUP;
    core_stop_request = 0;
    frames_drawn = 0;
    spine_calls.clear();
    ASSERT_TRUE(CreateLog(dir.path + "kvr.log"));
    init_frontend_modules();
    stand_ins();
    hooks.InitCoreProc = [](gametyp*& g, menusrec*& mr, kv_sysrec*& sr) {
      step_reached("core start-up");
      g = &game, mr = &menus, sr = &sysrec;
      sysrec.map_count = 1;
      sysrec.map_name_texts = {"Only"};
      sysrec.map_folder_texts = {"/kvrruntime/maps/only/"};
      sysrec.map_description_texts = {"/kvrruntime/maps/only/map.cfg"};
      sysrec.map_text_texts = {""};
      store_saved_setup();
    };
    // The settings step's last act is the window fit.
    fe_hooks.fit_to_desktop = [](uint8_t full, int32_t& w, int32_t& h) {
      FitToDesktop(full, w, h);
      step_reached("VKE_LoadSetup");
    };
    hooks.SetCellSizeProc = [](int32_t) { step_reached("cell size"); };
    graphics_trace = graphics_line;
    fe_hooks.resetgui_hook = [] { step_reached("resetgui_hook"); };
    gui_origin_hook = counted_frame_origin;
    MainRoutine();
    EXPECT_EQ(frames_drawn, m.frames);
    const Lines lines = log_lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VKE|Main graphics block"), m.window_opens ? 1 : 0);
    for (int i = 0; i < 3; ++i) {
      const Lines steps = step_lines();
      const bool ran = std::any_of(steps.begin(), steps.end(),
                                   [&](const std::string& l) { return l.find(loading_steps[i]) != std::string::npos; });
      EXPECT_EQ(ran, i < m.loading_steps_run) << loading_steps[i];
    }
    EXPECT_NE(std::find(spine_calls.begin(), spine_calls.end(), "core SaveSetup"), spine_calls.end());
    EXPECT_EQ(lines.back(), "KVR|" + std::string("------------- Ок -------------"_cp));
    free_loaded();
  }
  gui_origin_hook = frame_origin;
}

// SIGTERM while the core lays the deposits of a large map ends that work: a
// child process starts it, says so, gets the signal and must come back by
// itself with the quit pending. The map (2048 x 2048, blocked but for a
// hundred clear squares, at the largest count the new-game page offers)
// takes hours to lay.
TEST(QuitSignal, EndsLongCoreWork) {
  std::vector<std::string> rows(2048, std::string(2048, '#'));
  for (int y = 100; y < 2048; y += 200)
    for (int x = 100; x < 2048; x += 200)
      for (int r = 0; r < 4; ++r) rows[y + r].replace(x, 4, "....");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    CatchQuitSignals();
    fixture_map(rows);
    game.rules.deposit_amount = 200;
    game.rules.deposit_richness = {2, 2, 2, 2};
    const bool told = write(ready[1], "w", 1) == 1;
    set_initial_resources();
    _exit(told && quit_pending() ? 0 : 1);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 1200 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i) usleep(100000);
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  EXPECT_EQ(ended, child) << "the core's work went on for two minutes after the signal";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(FrontendHooks, NamesEveryProcedureStillAtItsDefault) {
  const std::vector<std::string> unset = frontend_hooks_at_default();
  EXPECT_EQ(unset.size(), 19u);
  EXPECT_EQ(unset.front(), "resetgui_hook");
  EXPECT_EQ(unset.back(), "close_display");
}

}  // namespace
