/*
 * Loads the palette, fonts, cursors, pictures and strips of the interface into global stores, and
 * frees them again. InitGraph copies the setup, works out the folders, loads palette and fonts and
 * then runs the remaining steps in order, moving a progress bar as it goes. Table entries go
 * through LoadGlEntry, which tries the theme, the default theme and then the earlier game's files.
 * Sprite slots point at the shared no_picture when nothing is loaded, so code reading a slot need
 * not test for null. FreeGraphics returns the stores to that state.
 */
#include "frontend/graphics/gui_assets.h"

#include <stdexcept>
#include <vector>

#include "foundation/text/cp1251.h"
#include "foundation/text/rounding.h"
#include "foundation/vfs/file_bytes.h"
#include "frontend/graphics/bitmap_fonts.h"
#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/graphics/palette_tools.h"
#include "frontend/graphics/picture_bounds.h"
#include "frontend/graphics/primitives.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprite_transforms.h"
#include "frontend/graphics/text_drawing.h"
#include "frontend/graphics/game_field.h"

namespace {

// The two ones choose the theme folder and LoadSpriteRemap. Unless told otherwise a cursor falls
// back to the earlier game's sprite as stored; fallback 2 also clears the pixels equal to key.
constexpr gl_rec cursor(const char* n, const char* o, int32_t fallback = 1, int32_t key = 0) {
  return gl_rec{n, o, 1, 1, fallback, key};
}

}  // namespace

const std::array<gl_rec, cursor_count> cursor_table = {
    cursor("curs-0.png", "handptr"),      cursor("curs-1.png", "frnd_ptr"),
    cursor("curs-2.png", "frnd_xfr"),     cursor("curs-3.png", "actvtptr"),
    cursor("curs-4.png", "frnd_lod"),     cursor("curs-5.png", "unit_ngo"),
    cursor("curs-6.png", "unit_go"),      cursor("curs-7.png", "enmy_ptr", 2, 77),
    cursor("curs-8.png", "frnd_fue"),     cursor("curs-9.png", "way_ptr"),
    cursor("curs-10.png", "map_ptr"),     cursor("curs-11.png", "ptr_rld"),
    cursor("curs-12.png", "disblptr", 2, 77), cursor("curs-13.png", "frnd_fix"),
    cursor("curs-14.png", "stealptr", 2, 77),
};

namespace {

struct frame_def {
  int32_t index;
  gl_rec rec;
};

constexpr gl_rec theme(const char* n, const char* o, int32_t fallback, int32_t key = 0) {
  return gl_rec{n, o, 1, 1, fallback, key};
}
constexpr gl_rec graph8(const char* n) { return gl_rec{n, "", 2, 2, 0, 0}; }

// Sparse list: numbers left out, such as 10 and 13, become blank entries in frame_table and load
// as no_picture without a log line.
constexpr frame_def frame_defs[] = {
    {0, theme("frameul.png", "", 0)},      {1, theme("frameum.png", "", 0)},
    {2, theme("frameur.png", "", 0)},      {3, theme("framelm.png", "", 0)},
    {4, theme("framerm.png", "", 0)},      {5, theme("framedl.png", "", 0)},
    {6, theme("framedm.png", "", 0)},      {7, theme("framedr.png", "", 0)},
    {8, theme("fbuy.png", "cargopic", 3)}, {9, theme("upgr.png", "upgrade", 3)},
    {11, theme("scrl.png", "zoomptr", 2, 16)}, {12, theme("framemnu.png", "optnfrm", 1)},
    {14, theme("mapwin.png", "", 0)},      {18, theme("inpbox_c.png", "", 0)},
    {19, gl_rec{"clan.png", "clansel", 1, 2, 3, 0}}, {20, graph8("unitmen.png")},
    {21, theme("build.png", "facbuild", 1)}, {22, theme("conbuild.png", "conbuild", 1)},
    {23, theme("stats.png", "stats", 1)},  {25, theme("mesbrd.png", "helpfram", 1)},
    {27, theme("res.png", "", 4)},         {30, theme("xfer.png", "", 0)},
    {31, theme("depotfrm.png", "depotfrm", 1)}, {32, theme("hngarfrm.png", "hangrfrm", 1)},
    {33, graph8("ldfrm.png")},             {36, theme("ehangar.png", "e_hangar", 1)},
    {38, theme("dock.png", "e_dock", 1)},  {39, theme("inpbx_cs.png", "", 0)},
    {40, theme("loadpic.png", "loadpic", 3)}, {41, graph8("tstimg.png")},
    {43, theme("prfslit.png", "prfslit", 3)}, {44, theme("prfslide.png", "prfslide", 3)},
    {45, theme("prefs.png", "prefspic", 3)}, {46, theme("setup.png", "setuppic", 3)},
    {47, theme("selfdstr.png", "selfdstr", 3)}, {48, theme("allocfrm.png", "allocfrm", 3)},
    {53, theme("planetse.png", "planetse", 3)}, {54, theme("rsrchpic.png", "rsrchpic", 3)},
    {58, theme("upgrade.png", "upgrade", 3)}, {60, theme("reprtpic.png", "rep_frme", 3)},
};

constexpr std::array<gl_rec, frame_pic_count> make_frame_table() {
  std::array<gl_rec, frame_pic_count> t{};
  // The names must be empty strings, not null, because LoadGlEntry builds a std::string from each.
  for (auto& e : t) e = gl_rec{"", "", 1, 1, 0, 0};
  for (const auto& d : frame_defs) t[d.index] = d.rec;
  return t;
}

}  // namespace

const std::array<gl_rec, frame_pic_count> frame_table = make_frame_table();

graph_setup graph_cfg;
asset_folders asset_dirs;
// Stands for a missing picture in the slots. It is recognised by its address and must not be
// deleted.
typspr no_picture;
std::array<ptypspr, font_picture_count> font_pictures;
std::array<ptypspr, cursor_count> cursor_sprs;
std::array<ptypspr, frame_pic_count> frame_sprs;
std::array<ptypspr, picture_count> picture_sprs;
std::array<ptypspr, clan_logo_count> clan_logo_sprs;
std::array<std::array<ptypspr, 2>, clan_button_count> clan_button_sprs;
std::array<typuspr, gui_strip_count> gui_strips;
shortvid8typ saveload_anim;
uint8_t palette_complete = 0;
int32_t inputbox_border = default_inputbox_border;
// Set once the font picture slots are filled; until then DrawLoadingScreen draws no text.
uint8_t font_step_done = 0;

namespace {

// Stores start (and end) on the shared empty sprite.
struct empty_stores {
  empty_stores() {
    font_pictures.fill(&no_picture);
    cursor_sprs.fill(&no_picture);
    frame_sprs.fill(&no_picture);
    picture_sprs.fill(&no_picture);
    clan_logo_sprs.fill(&no_picture);
    for (auto& b : clan_button_sprs) b.fill(&no_picture);
  }
} const stores_start_empty;

ptypspr or_empty(ptypspr spr) { return spr != nullptr ? spr : &no_picture; }

void free_slot(ptypspr& slot) {
  // The shared sprite is not owned by a slot. Pointing the slot back at it lets a second call find
  // nothing to free.
  if (slot != &no_picture) sprite_delete(slot);
  slot = &no_picture;
}

template <size_t N>
void free_slots(std::array<ptypspr, N>& store) {
  for (auto& s : store) free_slot(s);
}

// A frame, cursor or page picture is drawn on the screen; the resource
// sheet is cut into the cells of the map.
ptypspr load_with(const gl_rec& e, const std::string& path) {
  // Fallback 4 marks the resource sheet, which has a bound of its own. Loader 2 reads through
  // LoadSprite8, any other value through LoadSpriteRemap.
  const image_bound bound = e.fallback == 4 ? resource_sheet_bound : screen_bound(graph_cfg.screen);
  return load_within(bound, [&] { return e.loader == 2 ? LoadSprite8(path) : LoadSpriteRemap(path); });
}

ptypspr load_fallback(const gl_rec& e) {
  const std::string old = asset_dirs.first_game_dir + e.old_name;
  // 1 takes the stored indices unscaled, since 64 is the size that neither halves nor doubles; 2
  // clears pixels equal to key; 3 remaps a picture's own palette; 4 draws the resource sheet from
  // separate markers.
  switch (e.fallback) {
    case 1: return LoadFirstGameSprite(old, 64);
    case 2: return LoadFirstGameSpriteKeyed(old, static_cast<uint8_t>(e.key));
    case 3: return LoadFirstGameSpritePal(old);
    case 4: return BuildResourceSheet();
    default: return nullptr;
  }
}

// A theme's own sheet must be 16 x 4 tiles of the tile size in use: one of
// the right shape is scaled, any other is dropped for the built sheet.
ptypspr fit_resource_sheet(ptypspr spr) {
  // At tile size 64 the sheet must be 1024 x 256. A 512 x 128 sheet has the same 4 to 1 shape and
  // is scaled; one of 600 x 100 is deleted, and the null result sends LoadGlEntry on to
  // BuildResourceSheet.
  const int32_t t = graph_cfg.tile_size;
  if (spr->width == resource_cells * t && spr->height == resource_bands * t) return spr;
  if (spr->width > 0 && spr->width == 4 * spr->height) {
    ResizeSprite(spr, resource_cells * t, resource_bands * t);
    return spr;
  }
  sprite_delete(spr);
  return nullptr;
}

void draw_marker(ptypspr sheet, int32_t band, int32_t cell, const std::string& name, uint8_t clear) {
  const int32_t t = graph_cfg.tile_size;
  ptypspr m = LoadFirstGameSprite(asset_dirs.first_game_dir + name, t);
  if (m == nullptr || m->pixels == nullptr) {
    sprite_delete(m);
    throw std::runtime_error("resource marker " + name + " missing");
  }
  // Centres the marker in its cell. One 20 wide in a tile of 64 starts at column 22; one 80 wide
  // starts at -8, and the checks below draw only its columns 8 to 71, so nothing spills into
  // neighbouring cells.
  const int32_t ox = (t - m->width) / 2, oy = (t - m->height) / 2;
  for (int32_t y = 0; y < m->height; ++y) {
    const int32_t cy = oy + y;
    if (cy < 0 || cy >= t) continue;
    for (int32_t x = 0; x < m->width; ++x) {
      const int32_t cx = ox + x;
      const uint8_t v = m->pixels[static_cast<size_t>(y) * m->width + x];
      if (cx < 0 || cx >= t || v == clear) continue;
      sheet->pixels[static_cast<size_t>(band * t + cy) * sheet->width + cell * t + cx] = v;
    }
  }
  sprite_delete(m);
}

void make_folders(const graph_setup& s) {
  // Each folder ends in a slash because file names are appended directly. With the interface name
  // "default" both theme folders are equal, and the loaders skip the second try. first_game_dir is
  // not set here.
  asset_dirs.theme_dir = "/kvrruntime/" + s.path_int + "/" + s.interface_name + "/";
  asset_dirs.default_theme_dir = "/kvrruntime/" + s.path_int + "/default/";
  asset_dirs.graph_dir = "/kvrruntime/" + s.path_graph + "/";
  asset_dirs.flic_dir = "/kvrruntime/" + s.path_flic + "/";
}

void load_palette() {
  std::vector<uint8_t> bytes;
  const std::string path = asset_dirs.graph_dir + "korvan.pal";
  file_read_bytes(path, sizeof(pallette3), bytes);
  // A short file is not fatal: the bytes that were read replace the start of game_palette, the
  // rest keeps its old values, and palette_complete becomes 0.
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(game_palette));
  palette_complete = bytes.size() == sizeof(pallette3) ? 1 : 0;
  if (!palette_complete)
    graphics_trace(gfx_tag, "Palette " + path + ": " + std::to_string(bytes.size()) + " of " +
                                std::to_string(sizeof(pallette3)) + " bytes");
  graphics_set_palette();
  BuildColorTables();  // the dimming and fog tables index this palette
}

void load_fonts() {
  for (int32_t i = 0; i < font_picture_count; ++i) {
    const std::string path = asset_dirs.theme_dir + "font" + std::to_string(i) + ".png";
    // Font picture 7 goes through LoadSpriteRemap, the others through LoadSprite8. A missing one
    // is tolerated, whereas a bitmap font that fails below ends InitGraph.
    font_pictures[i] =
        or_empty(load_within(font_picture_bound, [&] { return i == 7 ? LoadSpriteRemap(path) : LoadSprite8(path); }));
  }
  font_step_done = 1;
  std::string failed;
  if (!LoadBitmapFonts(failed)) throw std::runtime_error("font " + failed);
}

void load_cursors_and_frames() {
  for (int32_t i = 0; i < cursor_count; ++i) cursor_sprs[i] = LoadGlEntry(cursor_table[i]);
  for (int32_t i = 0; i < frame_pic_count; ++i) {
    frame_sprs[i] = LoadGlEntry(frame_table[i]);
    if (i == 20) DrawLoadingScreen(0.1);
    if (i == 31) DrawLoadingScreen(0.2);
    if (i == 32) DrawLoadingScreen(0.3);
    if (i == 59) DrawLoadingScreen(0.4);
  }
}

void resize_picture(int32_t i) {
  if (graph_cfg.screen == nullptr) return;
  // Leaves 10 pixels each way: 1014 x 758 on a screen of 1024 x 768. Without a screen the picture
  // keeps its own size.
  ResizeSprite(picture_sprs[i], graph_cfg.screen->width - 10, graph_cfg.screen->height - 10);
}


void load_pictures() {
  const std::string& dir = asset_dirs.first_game_dir;
  if (graph_cfg.mem_short) {
    // Short on memory, only mlogo is loaded. It goes to slot 0, which holds bdive2 after a full
    // load, and the animation is skipped.
    picture_sprs[0] = or_empty(LoadFirstGameSpritePal(dir + "mlogo"));
    resize_picture(0);
    DrawLoadingScreen(0.7);
    return;
  }
  LoadFlcAnim(asset_dirs.flic_dir + "saveload.flc", saveload_anim_limits, saveload_anim);
  static const char* const names[picture_count] = {"bdive2",   "mlogo",    "endgame1", "endgame2",
                                                   "endgame3", "endgame4", "endgame5", "endgame6",
                                                   "endgame7", "endgame8", "endgame9"};
  for (int32_t i = 0; i < picture_count; ++i) {
    picture_sprs[i] = or_empty(LoadFirstGameSpritePal(dir + names[i]));
    if (i == 2) DrawLoadingScreen(0.5);
  }
  // Inclusive ranges that together cover slots 0 to 10 once each, so a change of picture_count
  // needs a change here. The bar moves before each group.
  const int32_t groups[][2] = {{0, 2}, {3, 5}, {6, 8}, {9, 10}};
  const double bars[] = {0.6, 0.7, 0.8, 0.9};
  for (int32_t g = 0; g < 4; ++g) {
    DrawLoadingScreen(bars[g]);
    for (int32_t i = groups[g][0]; i <= groups[g][1]; ++i) resize_picture(i);
  }
  DrawLoadingScreen(0.96);
}

void load_clans() {
  const std::string& dir = asset_dirs.first_game_dir;
  for (int32_t i = 0; i < clan_logo_count; ++i)
    clan_logo_sprs[i] = or_empty(LoadFirstGameSprite(dir + "cln" + std::to_string(i) + "logo", 64));
  for (int32_t n = 1; n <= clan_button_count; ++n) {
    // Files count from 1, slots from 0: CH_CN1_U goes to [0][0] and CH_CN1_D to [0][1].
    const std::string base = dir + "CH_CN" + std::to_string(n);
    clan_button_sprs[n - 1][0] = or_empty(LoadFirstGameSprite(base + "_U", 64));
    clan_button_sprs[n - 1][1] = or_empty(LoadFirstGameSprite(base + "_D", 64));
  }
}

void add_frames(ptypuspr set, std::initializer_list<std::pair<const char*, uint8_t>> names) {
  // The list order is the frame order. AddFirstGameFrame extends a set that is already loaded, so
  // loading again without FreeGraphics would lengthen these sets.
  for (const auto& [name, key] : names) AddFirstGameFrame(asset_dirs.first_game_dir + name, set, key);
}

void load_strips() {
  const std::string& g = asset_dirs.graph_dir;
  const std::string& old = asset_dirs.first_game_dir;
  const int32_t t = graph_cfg.tile_size;
  load_within(map_strip_bound, [&] {
    LoadSpriteStrip(g + "patha.png", &gui_strips[strip_path], t, 0);
    LoadSpriteStrip(g + "icons.png", &gui_strips[strip_icons], t, 0);
    LoadSpriteStrip(g + "tracks.png", &gui_strips[strip_tracks], t, 0);
  });
  static const char* const theme_strips[] = {
      "inpbox_s.png", "rmnu.png",     "btn_ut.png",   "btn_long.png",  "btn_thinlong.png",
      "btn_big.png",  "btn_mid.png",  "btn_midsh.png", "btn_sml.png",  "btn_fat.png",
      "btn_find.png", "btn_lock.png", "btn_et.png",   "checkbox.png",  "btn_big_vertscroll.png",
      "btn_horscroll.png", "btn_vertscroll.png", "checkbox_class.png"};
  for (int32_t s = strip_inputbox; s < gui_strip_count; ++s) {
    // theme_strips runs parallel to the strip numbers from strip_inputbox on, so both must change
    // together. The scroll arrow strips are asked for 4 frames, the rest for 2.
    LoadGuiStrip(theme_strips[s - strip_inputbox], s, s >= strip_big_vertical_arrows && s <= strip_vertical_arrows ? 4 : 2);
    if (s == strip_inputbox) inputbox_border = gui_strips[s].frames.empty() ? 0 : gui_strips[s].frames[0].width;
  }
  add_frames(&gui_strips[strip_unit_icons], {{"IL_DSBLD", 0}, {"IL_SHOTS", 0}, {"IL_SPEED", 0}});
  LoadFirstGameFrames(old + "BLDMRK", 1, 5, &gui_strips[strip_cell_marks], t);
  const char* const explosions[] = {"BLDEXPLD", "LNDEXPLD", "AIREXPLD", "SEAEXPLD"};
  // The names follow the order of strip_blast_building to strip_blast_sea.
  for (int32_t s = strip_blast_building; s <= strip_blast_sea; ++s)
    LoadFirstGameSpriteSet(old + explosions[s - strip_blast_building], &gui_strips[s], t);
  // The samples stay at tile size 64, whatever the map uses.
  LoadFirstGameSpriteSet(old + "POWGEN", &gui_strips[strip_sample_unit], 64);
  LoadFirstGameShadowSet(old + "S_POWGEN", &gui_strips[strip_sample_shadow], 64);
  LoadFirstGameSpriteSet(old + "SMLSLAB", &gui_strips[strip_sample_ground], 64);
  add_frames(&gui_strips[strip_bars], {{"BARRAW", 17}, {"BARFUEL", 0}, {"BARGOLD", 0}, {"BARTAPE", 0}});
  // The fourth small bar repeats the fuel bar: the earlier game has no
  // small counterpart of the tape.
  add_frames(&gui_strips[strip_small_bars], {{"SMBRRAW", 0}, {"SMBRFUEL", 0}, {"SMBRGOLD", 0}, {"SMBRFUEL", 0}});
  add_frames(&gui_strips[strip_vertical_bars], {{"VERTRAW", 0}, {"VERTFUEL", 0}, {"VERTGOLD", 0}});
}

void init_graph_steps(const graph_setup& setup) {
  graphics_trace(gfx_tag, std::string("Загрузка базовой графики"_cp));
  // The copy comes first because DrawLoadingScreen and the loaders read graph_cfg. The palette
  // must precede the pictures that are remapped into it.
  graph_cfg = setup;
  make_folders(setup);
  DrawLoadingScreen(0.04);
  load_palette();
  load_fonts();
  DrawLoadingScreen(0.06);
  for (void (*step)() : {load_cursors_and_frames, load_pictures, load_clans, load_strips}) {
    // The stop is asked for between steps, not within one. Stopping leaves the later stores
    // unloaded and is no failure: InitGraph still returns true.
    if (setup.stop != nullptr && setup.stop()) return;
    step();
  }
  DrawLoadingScreen(1.0);
}

}  // namespace

bool InitGraph(const graph_setup& setup, std::string* why) {
  std::string reason = "an error while loading";
  try {
    // On failure nothing is freed here; what was loaded stays until FreeGraphics.
    init_graph_steps(setup);
    return true;
  } catch (const std::exception& e) {
    reason = e.what();
    graphics_trace(gfx_tag, reason);
  } catch (...) {
  }
  if (why != nullptr) *why = reason;
  return false;
}

void LoadGamePalette(const graph_setup& setup) {
  // Works without InitGraph: the folders come from the argument, and graph_cfg is left alone.
  make_folders(setup);
  load_palette();
}

ptypspr LoadGlEntry(const gl_rec& e) {
  const std::string new_name = e.new_name, old_name = e.old_name;
  if (new_name.empty() && old_name.empty()) return &no_picture;
  ptypspr spr = nullptr;
  if (!new_name.empty()) {
    const std::string& dir = e.dir_kind == 2 ? asset_dirs.graph_dir : asset_dirs.theme_dir;
    spr = load_with(e, dir + new_name);
    // Only theme files have a second folder to try, and it is skipped when the theme is the
    // default one.
    if (spr == nullptr && e.dir_kind == 1 && asset_dirs.default_theme_dir != dir)
      spr = load_with(e, asset_dirs.default_theme_dir + new_name);
    if (spr != nullptr && e.fallback == 4) spr = fit_resource_sheet(spr);
  }
  // Also reached when fit_resource_sheet has dropped a sheet of the wrong shape.
  if (spr == nullptr && e.fallback > 0) spr = load_fallback(e);
  if (spr == nullptr)
    graphics_trace("VKEInit", "Cannot load \"" + new_name + "\":\"" + old_name + "\"");
  return or_empty(spr);
}

void LoadGuiStrip(const std::string& name, int32_t strip, int32_t frame_count) {
  ptypuspr set = &gui_strips[strip];
  load_within(screen_bound(graph_cfg.screen, frame_count), [&] {
    LoadSpriteStrip(asset_dirs.theme_dir + name, set, 64, frame_count);
    if (!set->loaded && asset_dirs.default_theme_dir != asset_dirs.theme_dir)
      LoadSpriteStrip(asset_dirs.default_theme_dir + name, set, 64, frame_count);
  });
}

ptypspr BuildResourceSheet() {
  const int32_t t = graph_cfg.tile_size;
  ptypspr sheet = sprite_new(resource_cells * t, resource_bands * t);
  try {
    // Band 0 has one marker, in cell 0; bands 1 to 3 hold the raw, fuel and gold markers from cell
    // 1 on. The last argument is the index left out as transparent. A missing marker throws, and
    // the sheet is freed before the error goes on.
    draw_marker(sheet, 0, 0, "fuelmk0", 255);
    for (int32_t n = 1; n < resource_cells; ++n) {
      const std::string num = std::to_string(n);
      draw_marker(sheet, 1, n, "rawmsk" + num, 48);
      draw_marker(sheet, 2, n, "fuelmk" + num, 255);
      draw_marker(sheet, 3, n, "goldmk" + num, 255);
    }
  } catch (...) {
    sprite_delete(sheet);
    throw;
  }
  return sheet;
}

void DrawLoadingScreen(double fraction) {
  ptypspr c = graph_cfg.screen;
  if (c == nullptr || c->pixels == nullptr) return;
  const int32_t cx = c->width / 2, cy = c->height / 2;
  FillBox(c, cx - 100, cy - 70, cx + 100, cy + 70, NearestColor(crgb{255, 100, 100}));
  DrawBox(c, cx - 100, cy - 70, cx + 100, cy + 70, NearestColor(crgb{50, 255, 50}));
  if (font_step_done) {
    GuiTextCentered(c, cx, cy - 30, "KorvanO.", 2);
    GuiTextCentered(c, cx, cy - 10, graph_cfg.version, 2);
    GuiTextCentered(c, cx, cy + 10, "Загрузка графики..."_cp, 2);
    GuiTextCentered(c, cx, cy + 30, "Loading Graphics...", 2);
  }
  // The bar spans 198 pixels: on a screen 640 wide, 0.5 ends it at 320 and 1.0 at 419. fraction is
  // not clamped, so it must lie in 0 to 1.
  const int32_t bar_end = round_even32(cx - 99 + 198 * fraction);
  FillBox(c, cx - 99, cy + 59, bar_end, cy + 69, NearestColor(crgb{255, 100, 255}));
  graphics_flip();
}

void FreeGraphics() {
  free_slots(font_pictures);
  free_slots(cursor_sprs);
  free_slots(frame_sprs);
  free_slots(picture_sprs);
  free_slots(clan_logo_sprs);
  for (auto& b : clan_button_sprs) free_slots(b);
  for (auto& f : bitmap_fonts) f = kvfont{};
  for (auto& s : gui_strips) sprite_set_empty(&s);
  FreeAnim(saveload_anim);
  free_map_list_pictures();
  for (typspr* c : {&terrain_canvas, &overlay_canvas, &minimap_canvas}) ClearSprite(c);
  // A loading screen drawn after this leaves out its text, as the fonts are gone.
  font_step_done = 0;
}

ptypspr cursor_sprite(int32_t index) {
  // Null means an index out of range; a picture that failed to load gives no_picture.
  return index >= 0 && index < cursor_count ? cursor_sprs[index] : nullptr;
}

ptypspr frame_sprite(int32_t index) {
  return index >= 0 && index < frame_pic_count ? frame_sprs[index] : nullptr;
}

ptypspr strip_frame(int32_t strip, int32_t frame) {
  if (strip < 0 || strip >= gui_strip_count) return nullptr;
  typuspr& s = gui_strips[strip];
  if (!s.loaded || frame < 0 || frame >= static_cast<int32_t>(s.frames.size())) return nullptr;
  // Points into the set's frame vector, so it holds only until the set is emptied, reloaded or
  // extended.
  return &s.frames[frame];
}
