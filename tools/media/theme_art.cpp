#include "tools/media/theme_art.h"

#include <cmath>
#include <functional>

#include "tools/media/media_palette.h"
#include "tools/media/ui_paint.h"

namespace {

constexpr int widest_screen = 2048;

// Frames of one strip drawn by a painter per frame index.
image8 strip(int w, int h, int frames, const std::function<void(art_image&, int frame, int y0)>& paint) {
  art_image img = make_art(w, h * frames);
  for (int f = 0; f < frames; ++f) paint(img, f, f * h);
  return quantize(img);
}

// air_top rows above the face stay see-through.
// The face of the buttons that carry captions: dark enough that the light
// caption styles stand out (their dark edge pixels then merge into it).
rgbf caption_face() { return rgb255(50, 57, 68); }

image8 buttons(int w, int h, rgbf face, int air_top = 0) {
  return strip(w, h, 2, [&](art_image& img, int f, int y0) {
    button_face(img, 0, y0 + air_top, w - 1, y0 + h - 1, f == 1, face);
  });
}

// A four-frame arrow strip holds arrow A normal, B normal, B pressed, A
// pressed: the scroll boxes' two kinds pick frames 0/3 for one arrow and 1/2
// for the other.
image8 pictogram_buttons(int w, int h, int frames, const std::vector<pictogram>& icons) {
  return strip(w, h, frames, [&](art_image& img, int f, int y0) {
    bool pressed = frames == 4 ? f >= 2 : f == 1;
    button_face(img, 0, y0, w - 1, y0 + h - 1, pressed, ui::steel());
    const int icon = frames == 4 ? (f == 0 || f == 3 ? 0 : 1) : (icons.size() > 1 ? f : 0);
    pictogram p = icons[static_cast<size_t>(icon)];
    double off = pressed ? 1 : 0;
    draw_pictogram(img, p, w / 2.0 + off, y0 + h / 2.0 + off, std::min(w, h) * 0.32, ui::amber());
  });
}

// The top row stays see-through: a label set one line above a check box
// keeps a row of air above the box.
image8 checkbox(int w, int h) {
  return strip(w, h, 2, [&](art_image& img, int f, int y0) {
    inset(img, 0, y0 + 1, w - 1, y0 + h - 1);
    if (f == 1) draw_pictogram(img, pictogram::check, w / 2.0, y0 + (h + 1) / 2.0, std::min(w, h - 1) * 0.38, rgb255(120, 255, 120));
  });
}

// Input box: the two end pieces as one strip, and the middle pieces.
image8 inputbox_ends() {
  return strip(8, 20, 2, [](art_image& img, int f, int y0) {
    bevel_box(img, 0, y0, 7, y0 + 19, ui::steel(), 2, false);
    for (int y = y0 + 4; y < y0 + 16; ++y) img.at(f == 0 ? 6 : 1, y).c = ui::amber();
  });
}
image8 inputbox_middle(int w) {
  art_image img = make_art(w, 20);
  inset(img, 0, 0, w - 1, 19);
  return quantize(img);
}

// ---- cursors --------------------------------------------------------------

image8 arrow_cursor() {
  art_image img = make_art(20, 24);
  // The tip is the top-left pixel: narrow cursors are drawn from the pointer.
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x <= y * 0.62 && x < 12; ++x) img.at(x + 1, y + 1) = {mix(rgb255(250, 240, 200), ui::amber(), y / 18.0), 1, false};
  draw_line(img, 5, 12, 9, 21, 3, ui::amber());
  outline(img, rgb255(10, 10, 10));
  return quantize(img);
}

image8 map_cursor(int kind) {
  art_image img = make_art(32, 32);
  rgbf c = kind == 7 || kind == 5 || kind == 12 || kind == 14 ? rgb255(255, 70, 50) : rgb255(120, 255, 120);
  auto corners = [&](double r) {
    for (int s : {-1, 1})
      for (int t : {-1, 1}) {
        draw_line(img, 16 + s * r, 16 + t * r, 16 + s * (r - 5), 16 + t * r, 2, c);
        draw_line(img, 16 + s * r, 16 + t * r, 16 + s * r, 16 + t * (r - 5), 2, c);
      }
  };
  switch (kind) {
    case 1: corners(12); break;                                                             // select
    case 2: corners(12); draw_pictogram(img, pictogram::arrow_right, 16, 16, 6, ui::amber()); break;  // transfer
    case 3: corners(12); draw_pictogram(img, pictogram::check, 16, 16, 7, c); break;        // activate
    case 4: corners(12); draw_pictogram(img, pictogram::arrow_down, 16, 16, 6, ui::amber()); break;   // load
    case 5:  // cannot go
      draw_line(img, 8, 8, 24, 24, 3, c);
      draw_line(img, 24, 8, 8, 24, 3, c);
      break;
    case 6: draw_pictogram(img, pictogram::arrow_up, 16, 16, 9, c); break;       // go
    case 7: draw_pictogram(img, pictogram::crosshair, 16, 16, 13, c); break;     // attack
    case 8: corners(12); fill_circle(img, 16, 18, 5, rgb255(60, 120, 255)); draw_pictogram(img, pictogram::arrow_up, 16, 12, 4, rgb255(60, 120, 255)); break;  // refuel
    case 9: fill_circle(img, 16, 16, 4, c); corners(8); break;                   // waypoint
    case 10: corners(14); corners(6); break;                                      // map
    case 11: corners(12); fill_rect(img, 13, 9, 19, 23, ui::amber()); break;     // reload
    case 12: draw_pictogram(img, pictogram::crosshair, 16, 16, 12, c); fill_circle(img, 16, 16, 4, rgb255(80, 160, 255)); break;  // disable
    case 13: corners(12); fill_rect(img, 10, 14, 22, 18, rgb255(250, 250, 250)); fill_rect(img, 14, 10, 18, 22, rgb255(250, 250, 250)); break;  // repair
    case 14: draw_pictogram(img, pictogram::crosshair, 16, 16, 12, c); draw_pictogram(img, pictogram::padlock_open, 16, 16, 5, ui::amber()); break;  // steal
    default: corners(12); break;
  }
  outline(img, rgb255(10, 10, 10));
  return quantize(img);
}

// ---- the game frame -------------------------------------------------------

// The right-hand panel of the frame is 192 pixels wide: the minimap, the
// clan box or unit view, the credits or statistics and the zoom slider, the
// end-turn button at the foot. The twelve toggle buttons stand in one column
// on the left rim, 62 pixels wide, from the top bar down: on a 480-row
// screen they end above the foot, and beside a centred 640 x 480 dialog on
// an 800-pixel screen. The top bar is 20 pixels high, the bottom rim 8. The
// touch toolbar stands in the panel's middle, 105 to 63 pixels left of the
// right edge and from 320 to 40 rows above the bottom edge: the statistics
// box begins 186 pixels left of the edge, so that the figures and captions
// of its rows and the credits end left of the toolbar (its icons run on
// under it), and the unit's name is wrapped in up to three lines left of it. The top-right corner is repainted every frame of play, over
// what the frame drew once: it holds only what is redrawn after it
// (minimap, unit view, statistics). The zoom slider stands below it on the
// edge tiles, the end-turn row on the bottom rim.
constexpr int panel_w = 192, toggle_rim = 62, bar_h = 20, rim = 8, panel_top_h = 422, panel_bottom_h = 7;

art_image edge_art(int w, int h, bool bar) {
  art_image img = make_art(w, h);
  if (bar) {
    vertical_gradient(img, 0, 0, w - 1, h - 1, rgb255(96, 106, 120), rgb255(40, 46, 56));
    add_grain(img, 0, 0, w - 1, h - 1, 0.25, 5);
    for (int x = 0; x < w; ++x) {
      img.at(x, 0).c = rgb255(150, 160, 170);
      img.at(x, h - 1).c = rgb255(10, 12, 14);
    }
  } else {
    steel_panel(img, 0, 0, w - 1, h - 1, 6);
  }
  return img;
}

image8 frame_edge(int w, int h, bool bar) { return quantize(edge_art(w, h, bar)); }

// File and Reports share one plate: the top-left corner holds its first
// columns, the top bar begins with the rest, so that "Reports" (to column
// 86) stands on the plate too.
constexpr int caption_plate_w = 90;

art_image caption_plate() {
  art_image img = make_art(caption_plate_w, bar_h);
  steel_panel(img, 0, 0, caption_plate_w - 1, bar_h - 1, 10);
  return img;
}

image8 top_left_corner() {
  const art_image plate = caption_plate();
  art_image img = make_art(toggle_rim, bar_h);
  for (int y = 0; y < bar_h; ++y)
    for (int x = 0; x < toggle_rim; ++x) img.at(x, y) = plate.at(x, y);
  return quantize(img);
}

image8 top_bar(int w) {
  const art_image plate = caption_plate();
  art_image img = edge_art(w, bar_h, true);
  for (int y = 0; y < bar_h; ++y)
    for (int x = toggle_rim; x < caption_plate_w; ++x) img.at(x - toggle_rim, y) = plate.at(x, y);
  return quantize(img);
}

image8 panel_top() {
  art_image img = make_art(panel_w, panel_top_h);
  steel_panel(img, 0, 0, panel_w - 1, panel_top_h - 1, 8);
  title_band(img, 4, 2, panel_w - 5, bar_h - 2);
  inset(img, panel_w - 154, 19, panel_w - 154 + 115, 19 + 115);  // minimap well
  inset(img, 3, 135, panel_w - 7, 274);                            // unit view and name
  inset(img, 3, 275, panel_w - 7, 418);                            // credits and statistics
  return quantize_opaque(img);  // repainted skipping colour 0 over last frame's boxes
}

image8 panel_bottom() {
  art_image img = make_art(panel_w, panel_bottom_h);
  steel_panel(img, 0, 0, panel_w - 1, panel_bottom_h - 1, 9);
  for (int x = 4; x < panel_w - 4; x += 12)
    for (int y = 2; y < panel_bottom_h - 2; ++y)
      for (int k = 0; k < 6 && x + k < panel_w - 4; ++k) img.at(x + k, y).c = ui::amber() * 0.8;
  return quantize(img);
}

image8 corner(int w, int h) {
  art_image img = make_art(w, h);
  steel_panel(img, 0, 0, w - 1, h - 1, 10);
  return quantize(img);
}

image8 map_window() {
  art_image img = make_art(120, 120);
  steel_panel(img, 0, 0, 119, 119, 11);
  for (int y = 10; y < 110; ++y)
    for (int x = 10; x < 110; ++x) img.at(x, y).a = 0;  // the frame-rate text shows through
  return quantize(img);
}

image8 slider_knob(int w, int h) {
  art_image img = make_art(w, h);
  button_face(img, 0, 0, w - 1, h - 1, false, ui::amber() * 0.9);
  for (int y = 3; y < h - 3; ++y) img.at(w / 2, y).c = rgb255(40, 24, 6);
  return quantize(img);
}

image8 slider_track(int w, int h) {
  art_image img = make_art(w, h);
  inset(img, 0, 0, w - 1, h - 1);
  return quantize(img);
}

image8 bay(bool water) {
  art_image img = make_art(128, 128);
  if (water) {
    vertical_gradient(img, 0, 0, 127, 127, rgb255(30, 70, 150), rgb255(14, 36, 90));
    add_grain(img, 0, 0, 127, 127, 0.5, 12);
  } else {
    fill_rect(img, 0, 0, 127, 127, rgb255(120, 118, 110));
    add_grain(img, 0, 0, 127, 127, 0.3, 13);
    for (int k = 0; k < 128; ++k)
      for (int t = 0; t < 3; ++t) {
        img.at(k, 10 + t).c = img.at(k, 115 + t).c = (k / 6) % 2 ? ui::amber() : rgb255(20, 20, 20);
      }
  }
  for (int k = 0; k < 128; ++k) img.at(k, 0).c = img.at(k, 127).c = img.at(0, k).c = img.at(127, k).c = rgb255(10, 10, 12);
  return quantize(img);
}

image8 self_destruct() {
  art_image img = make_art(174, 84);
  for (int y = 0; y < 84; ++y)
    for (int x = 0; x < 174; ++x) img.at(x, y) = {((x + y) / 8) % 2 ? rgb255(230, 180, 30) : rgb255(20, 20, 20), 1, false};
  steel_panel(img, 8, 8, 165, 75, 14);
  const panel_rect r = panels_of("selfdstr.png")->insets[0];
  inset(img, r.x0, r.y0, r.x1, r.y1);
  return quantize(img);
}

}  // namespace

std::vector<named_picture> theme_pictures() {
  std::vector<named_picture> out;
  out.push_back({"curs-0.png", arrow_cursor()});
  for (int k = 1; k < 15; ++k) out.push_back({"curs-" + std::to_string(k) + ".png", map_cursor(k)});
  out.push_back({"frameul.png", top_left_corner()});
  out.push_back({"frameum.png", top_bar(widest_screen)});
  out.push_back({"frameur.png", panel_top()});
  out.push_back({"framelm.png", frame_edge(toggle_rim, 64, false)});
  out.push_back({"framerm.png", frame_edge(panel_w, 64, false)});
  out.push_back({"framedl.png", corner(toggle_rim, rim)});
  out.push_back({"framedm.png", frame_edge(widest_screen, rim, true)});
  out.push_back({"framedr.png", panel_bottom()});
  out.push_back({"fbuy.png", panel_page("fbuy.png", 20)});
  out.push_back({"upgr.png", panel_page("upgr.png", 21)});
  out.push_back({"upgrade.png", panel_page("upgrade.png", 22)});
  out.push_back({"scrl.png", slider_knob(10, 16)});
  out.push_back({"framemnu.png", panel_page("framemnu.png", 23)});
  out.push_back({"mapwin.png", map_window()});
  out.push_back({"inpbox_c.png", inputbox_middle(170)});
  out.push_back({"inpbx_cs.png", inputbox_middle(40)});
  out.push_back({"build.png", panel_page("build.png", 24)});
  out.push_back({"conbuild.png", panel_page("conbuild.png", 25)});
  out.push_back({"stats.png", panel_page("stats.png", 26)});
  out.push_back({"mesbrd.png", panel_page("mesbrd.png", 27)});
  out.push_back({"xfer.png", panel_page("xfer.png", 28)});
  out.push_back({"depotfrm.png", panel_page("depotfrm.png", 29)});
  out.push_back({"hngarfrm.png", panel_page("hngarfrm.png", 30)});
  out.push_back({"ehangar.png", bay(false)});
  out.push_back({"dock.png", bay(true)});
  out.push_back({"loadpic.png", panel_page("loadpic.png", 31)});
  out.push_back({"prfslit.png", slider_track(120, 10)});
  out.push_back({"prfslide.png", slider_knob(10, 16)});
  out.push_back({"prefs.png", panel_page("prefs.png", 32)});
  out.push_back({"setup.png", panel_page("setup.png", 33)});
  out.push_back({"selfdstr.png", self_destruct()});
  out.push_back({"allocfrm.png", panel_page("allocfrm.png", 34)});
  out.push_back({"rsrchpic.png", panel_page("rsrchpic.png", 35)});
  out.push_back({"planetse.png", planet_page()});
  out.push_back({"res.png", resource_sheet()});
  out.push_back({"reprtpic.png", panel_page("reprtpic.png", 36)});
  // Button strips (frame 0 up, frame 1 down; scroll arrows: two arrows, each up and down).
  out.push_back({"inpbox_s.png", inputbox_ends()});
  // As wide as the box the command menu is fitted into beside its unit.
  out.push_back({"rmnu.png", buttons(65, 20, caption_face())});
  out.push_back({"btn_ut.png", buttons(52, 18, caption_face())});
  // 180 wide: a button at the right-hand column of a page stays clear of the
  // touch toolbar at 800 x 600; the row of air keeps it clear at 640 x 480,
  // where the toolbar's hit area ends on the button's top row.
  out.push_back({"btn_long.png", buttons(180, 26, caption_face(), 1)});
  out.push_back({"btn_thinlong.png", buttons(190, 18, caption_face())});
  out.push_back({"btn_big.png", buttons(96, 24, caption_face())});
  out.push_back({"btn_mid.png", buttons(75, 26, caption_face())});
  // 13 high: the storage dialog's two rows of buttons and its first names
  // fit a 480-row screen together; 68 wide: its captions in either
  // language, the upgrade's with its price, and two columns to a cell.
  out.push_back({"btn_midsh.png", buttons(68, 13, caption_face())});
  out.push_back({"btn_sml.png", buttons(40, 18, caption_face())});
  out.push_back({"btn_fat.png", buttons(60, 36, caption_face())});
  out.push_back({"btn_find.png", pictogram_buttons(28, 28, 2, {pictogram::crosshair})});
  out.push_back({"btn_lock.png", pictogram_buttons(28, 28, 2, {pictogram::padlock_open, pictogram::padlock})});
  out.push_back({"btn_et.png", buttons(100, 28, rgb255(120, 84, 30))});
  out.push_back({"checkbox.png", checkbox(16, 16)});
  // 15 wide: the map list's lower arrow stays clear of the touch toolbar at 800 x 600.
  out.push_back({"btn_big_vertscroll.png", pictogram_buttons(15, 24, 4, {pictogram::arrow_down, pictogram::arrow_up})});
  out.push_back({"btn_horscroll.png", pictogram_buttons(18, 16, 4, {pictogram::arrow_left, pictogram::arrow_right})});
  out.push_back({"btn_vertscroll.png", pictogram_buttons(18, 18, 4, {pictogram::arrow_down, pictogram::arrow_up})});
  // 16 wide: the fifth class box, at 620, ends inside the purchase page's
  // rim; the labels set 20 pixels right of the boxes keep 4 pixels of air.
  out.push_back({"checkbox_class.png", checkbox(16, 16)});
  return out;
}

std::string basis_rc() {
  // Elements: x y top left width height; x counts from the right edge and y
  // from the bottom edge unless left and top are 1. The plain map's Alliances
  // and Colours buttons stand 552 to 357 pixels left of the right edge: the
  // top bar keeps File and Report left of them on a 640-pixel screen, the
  // turn and the player right of them; the stored selections and views and
  // the cell coordinates lie over the map, right of the toggles' rim.
  // Transparent: the frame's pictures hold no colour 0, and the cells of the
  // stored selections and views get a dark ground under their digits, 16
  // rows high so that it reaches a row past the digits' ink all round; the
  // coordinates beside them get the same ground.
  std::string t =
      "{ Default interface: a top bar, a right-hand panel, the toggles on the left rim }\r\n"
      "GameField-Left=62\r\nGameField-Top=20\r\nGameField-Right=193\r\nGameField-Bottom=9\r\n"
      "Transparent=1\r\n"
      "MiniMap=153 22 1 0 112 112\r\n";
  // The toggle buttons are 52 wide: the game menu sets the same strip 55
  // pixels apart.
  for (int i = 0; i < 12; ++i) t += "Ut" + std::to_string(i) + "=5 " + std::to_string(26 + 20 * i) + " 1 1 52 18\r\n";
  t +=
      "File_btn=6 2 1 1 34 16\r\n"
      "Options_btn=46 2 1 1 40 16\r\n"
      "Zoom_slider=150 432 1 0 108 6\r\n"
      "Zoom_plus_btn=32 425 1 0 14 14\r\n"
      "Zoom_minus_btn=170 425 1 0 14 14\r\n"
      "Coordinates_box=154 20 0 1 90 14\r\n"
      "Unit_name_box=170 4 1 0 164 14\r\n"
      "End_Turn_box=170 36 0 0 100 28\r\n"
      "Center_btn=64 36 0 0 28 28\r\n"
      "Lock_btn=32 36 0 0 28 28\r\n"
      "Turn_num_box=350 4 1 0 40 14\r\n"
      "Player_num_box=306 4 1 0 130 14\r\n"
      "FPS_box=70 24 1 1 60 14\r\n"
      "UDC_box=134 24 1 1 60 14\r\n"
      "Stats_box=186 276 1 0 174 144\r\n"
      "Unit_view_box=186 136 1 0 174 96\r\n"
      "Unit_view_name_box=186 234 1 0 79 40\r\n"
      "Stored_selections_box=66 40 0 1 200 16\r\n"
      "Stored_positions_box=66 24 0 1 200 16\r\n";
  return t;
}
