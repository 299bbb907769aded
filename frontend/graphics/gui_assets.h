// The interface graphics, loaded once by InitGraph right after the display
// opens and freed by FreeGraphics: palette, fonts, cursors, frame pictures,
// full-screen pictures, clan logos and buttons, GUI strips. Each picture is
// looked for in the interface theme, then the default theme, then among the
// earlier game's resources.
// Rules of this module:
// - Store entries are never null: a missing picture is the shared empty
//   sprite no_picture, which measures 0 x 0 and draws nothing.
// - A missing picture is traced and left empty; an unreadable font, a
//   missing resource-sheet marker or any other error fails InitGraph.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/codecs/flc.h"
#include "frontend/graphics/sprites.h"

constexpr int32_t font_picture_count = 9;
constexpr int32_t cursor_count = 15;
constexpr int32_t frame_pic_count = 61;
// Frame pictures that more than one page or painter names: the frame's
// border round the field, the frame menu and the message board.
enum : int32_t {
  pic_top_left = 0,
  pic_top = 1,
  pic_top_right = 2,
  pic_left = 3,
  pic_right = 4,
  pic_bottom_left = 5,
  pic_bottom = 6,
  pic_bottom_right = 7,
  pic_framemnu = 12,
  pic_mesbrd = 25,
};
constexpr int32_t picture_count = 11;
constexpr int32_t clan_logo_count = 9;
constexpr int32_t clan_button_count = 8;
constexpr int32_t gui_strip_count = 33;
// The GUI strips by what they hold; 15 and up are the theme's pictures.
enum : int32_t {
  strip_path = 0,                  // the steps of a planned path
  strip_tracks = 1,                // the tracks units leave
  strip_icons = 2,                 // status and value icons
  strip_unit_icons = 3,            // disabled, shots, speed
  strip_cell_marks = 4,            // the marks of the chosen cells
  strip_blast_building = 5,        // explosions of a building, a land, an air
  strip_blast_land = 6,            // and a sea unit
  strip_blast_air = 7,
  strip_blast_sea = 8,
  strip_bars = 9,                  // materials, fuel, gold and tape bars
  strip_small_bars = 10,
  strip_vertical_bars = 11,
  strip_sample_unit = 12,          // the settings preview's sample unit, its
  strip_sample_shadow = 13,        // shadow and the ground it stands on
  strip_sample_ground = 14,
  strip_inputbox = 15,             // the end pieces of input boxes and titles
  strip_cmd_menu = 16,             // the entries of the command menu
  strip_toggle_button = 17,        // the frame's toggles and small buttons
  strip_long_button = 18,
  strip_thin_long_button = 19,
  strip_big_button = 20,
  strip_mid_button = 21,
  strip_mid_short_button = 22,
  strip_small_button = 23,
  strip_fat_button = 24,
  strip_find_button = 25,          // centres the view on the unit
  strip_lock_button = 26,
  strip_end_turn_button = 27,
  strip_checkbox = 28,
  strip_big_vertical_arrows = 29,  // scroll-box arrows, four frames each
  strip_horizontal_arrows = 30,
  strip_vertical_arrows = 31,
  strip_class_checkbox = 32,       // the shop's unit-class filters
};
constexpr int32_t resource_bands = 4;
constexpr int32_t resource_cells = 16;

// One entry of the cursor and frame tables.
struct gl_rec {
  const char* new_name;  // the program's own picture; "" none
  const char* old_name;  // the earlier game's resource; "" none
  int32_t loader;        // 1 LoadSpriteRemap, 2 LoadSprite8
  int32_t dir_kind;      // 1 theme with default-theme retry, 2 graph_dir
  int32_t fallback;      // 0 none, 1 plain, 2 keyed, 3 own palette, 4 resource sheet
  int32_t key;           // colour key of fallback 2
};
extern const std::array<gl_rec, cursor_count> cursor_table;
extern const std::array<gl_rec, frame_pic_count> frame_table;

// What InitGraph takes from the settings and the display.
struct graph_setup {
  std::string path_int = "kvmedia/int";
  std::string interface_name = "default";
  std::string path_graph = "kvmedia/grp";
  std::string path_flic = "kvmedia/flic";
  uint8_t mem_short = 0;
  int32_t tile_size = 64;
  ptypspr screen = nullptr;  // the canvas the loading screen draws into
  std::string version;       // shown on the loading screen
  // Asked between the loading steps: true ends the loading early (the
  // program is quitting).
  bool (*stop)() = nullptr;
};

// The folders of the last InitGraph, each ending in '/'.
struct asset_folders {
  std::string theme_dir, default_theme_dir, graph_dir, flic_dir;
  std::string first_game_dir = "/kvrruntime/korvan/";
};
extern graph_setup graph_cfg;
extern asset_folders asset_dirs;

extern typspr no_picture;
extern std::array<ptypspr, font_picture_count> font_pictures;
extern std::array<ptypspr, cursor_count> cursor_sprs;
extern std::array<ptypspr, frame_pic_count> frame_sprs;
extern std::array<ptypspr, picture_count> picture_sprs;  // only 0 with mem_short
extern std::array<ptypspr, clan_logo_count> clan_logo_sprs;
extern std::array<std::array<ptypspr, 2>, clan_button_count> clan_button_sprs;  // up, down
extern std::array<typuspr, gui_strip_count> gui_strips;
extern shortvid8typ saveload_anim;
// Until strip 15 is loaded the end pieces are this wide.
constexpr int32_t default_inputbox_border = 50;
extern int32_t inputbox_border;  // width of strip 15's first frame
extern uint8_t font_step_done;   // the loading screen shows its lines from then on
// The last InitGraph read the whole palette "korvan.pal" (768 bytes); a
// missing or short one leaves the colours it did not give as they were.
extern uint8_t palette_complete;

// Loads everything in its fixed order with the loading screen's progress.
// False when loading must halt (reason traced under "VKEGraph" and handed
// back in why).
bool InitGraph(const graph_setup& setup, std::string* why = nullptr);
// The first step of InitGraph alone: the palette of setup's graphics folder
// into game_palette and the display.
void LoadGamePalette(const graph_setup& setup);
// Frees every store, the map list's minimaps, the animation and the pixels
// of the terrain, overlay and minimap canvases.
void FreeGraphics();
// The loading panel with its bar at fraction 0..1 on graph_cfg.screen, then
// the flip.
void DrawLoadingScreen(double fraction);
// One cursor or frame picture with its fallbacks; no_picture when it is
// missing everywhere (traced unless both names are empty).
ptypspr LoadGlEntry(const gl_rec& entry);
// A theme strip, retried in the default theme when it did not load.
void LoadGuiStrip(const std::string& name, int32_t strip, int32_t frame_count);
// The 16T x 4T resource-marker sheet (T = graph_cfg.tile_size); throws when
// a marker picture is missing.
ptypspr BuildResourceSheet();

// Store look-ups for the spine's hook table: null out of range.
ptypspr cursor_sprite(int32_t index);
ptypspr frame_sprite(int32_t index);
ptypspr strip_frame(int32_t strip, int32_t frame);
