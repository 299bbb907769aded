/*
 * Paints a fixed set of pictures in code and returns them as named lists of frames for a later
 * encoder. A drawing starts as an art_image of real-valued colours, takes its shapes in
 * back-to-front order, and becomes palette indexes through quantize, after which painting is over
 * and just the index values may still be changed. centred and single then wrap the result with a
 * hot spot and a name. Noise seeds are constants or derive from loop counters, so a changed seed
 * or drawing order changes the look of the files.
 */
#include "tools/media/korvan_art.h"

#include <algorithm>
#include <cmath>

#include "tools/media/font_render.h"
#include "tools/media/media_palette.h"
#include "tools/media/ui_paint.h"
#include "tools/media/unit_models.h"
#include "tools/media/unit_set.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// The hot spot is the integer half of the size, 64 giving 32. It must be read before img is moved
// into the frame.
korvan_frame centred(image8 img) {
  korvan_frame f;
  f.hot_x = img.width / 2;
  f.hot_y = img.height / 2;
  f.img = std::move(img);
  return f;
}

korvan_file single(const std::string& name, korvan_kind kind, image8 img) {
  return {name, kind, {centred(std::move(img))}};
}

// A linear search by exact name. An unknown name gives the first look instead of an error, so a
// misspelt type shows up as a different unit in the picture. The list must not be empty.
const unit_look& look_named(const std::string& name) {
  for (const unit_look& l : unit_looks())
    if (l.name == name) return l;
  return unit_looks().front();
}

}  // namespace

// ---- explosions -----------------------------------------------------------

image8 blast_frame(int size, double t, int seed, bool water, double reach) {
  art_image img = make_art(size, size);
  double c = size / 2.0, r = size * reach;
  // fire grows along a quarter sine and is full at t = 0.6; fade stays 0 until t = 0.5 and then
  // climbs evenly to 1. At t = 0.3 fire is about 0.71 and fade 0; at t = 0.75 they are 1 and 0.5.
  double fire = t < 0.6 ? std::sin(t / 0.6 * pi / 2) : 1.0, fade = t < 0.5 ? 0 : (t - 0.5) / 0.5;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double dx = (x - c) / r, dy = (y - c) / r, d = std::sqrt(dx * dx + dy * dy);
      // Dividing by size keeps the noise pattern equally coarse at 64 and 128 pixels. The terms in
      // t slide it along, so the flames move from frame to frame.
      double n = smooth_noise(x * 6.0 / size + t * 3, y * 6.0 / size - t * 2, seed);
      // The edge is ragged because noise moves it: with full fire and noise from 0 to 1 it lies
      // between 0.75 and 1.10 of r.
      double radius = (0.25 + 0.75 * fire) * (0.75 + 0.35 * n);
      if (d > radius) continue;
      // Hottest in the centre and cooling towards the edge. As fade nears 1 just the noise term is
      // left, at most 0.15 for noise up to 1, so the last frames fall under the 0.35 limit below
      // and turn wholly to smoke or spray.
      double heat = (1 - d / radius) * (1 - fade) + 0.15 * n;
      rgbf col = heat > 0.75 ? rgb255(255, 250, 200) : heat > 0.5 ? rgb255(255, 200, 60) : heat > 0.3 ? rgb255(240, 110, 20)
                                                                                                       : rgb255(150, 40, 10);
      if (fade > 0.3 && heat < 0.35) col = water ? rgb255(200, 220, 235) : rgb255(70, 66, 62);  // smoke or spray
      // From t = 0.9 on, pixels are dropped at random and keep what make_art put there, so the
      // cloud breaks up. The limit rises from 0.3 towards 0.5, and the seed shifts with t to move
      // the holes between frames.
      if (fade > 0.8 && hash_noise(x, y, seed + static_cast<int>(t * 100)) < fade - 0.5) continue;
      img.at(x, y) = {col, 1.0, false};
    }
  // Flying debris.
  for (int k = 0; k < 10; ++k) {
    // Angle and speed depend on k and seed but not on t, so a piece flies in a straight line
    // through the separate frames. Drawn after the fire, the pieces stay visible on top of it.
    double a = hash_noise(k, 1, seed) * 2 * pi, v = 0.3 + 0.7 * hash_noise(k, 2, seed);
    double dist = t * v * r * 1.1;
    if (t > 0.1 && t < 0.85) fill_circle(img, c + std::cos(a) * dist, c + std::sin(a) * dist, size / 64.0 + 0.6, rgb255(40, 34, 30));
  }
  return quantize(img);
}

namespace {

korvan_file blast(const std::string& name, int size, int frames, int seed, bool water) {
  korvan_file f{name, korvan_kind::sprites, {}};
  // Samples the middle of each time slice: 14 frames run from t = 0.036 to 0.964, so neither the
  // bare start nor the fully faded end is drawn.
  for (int i = 0; i < frames; ++i) f.frames.push_back(centred(blast_frame(size, (i + 0.5) / frames, seed, water, 0.46)));
  return f;
}

// ---- small pictures ---------------------------------------------------------

image8 build_mark(int step) {
  art_image img = make_art(64, 64);
  // Over steps 0 to 4 the inset is about 4, 5.8, 6.9, 6.9 and 5.8. Step 5 would be 4 again, so the
  // brackets close in and open without a jump when the steps repeat.
  double inset = 4 + 3 * std::sin(step * pi / 5);
  rgbf c = mix(rgb255(120, 255, 120), rgb255(255, 255, 255), step / 5.0);
  for (int s : {0, 1})
    for (int t : {0, 1}) {
      // s picks right or left and t bottom or top; the signs of dx and dy make both 12-pixel arms
      // point inward from that corner.
      double x = s ? 63 - inset : inset, y = t ? 63 - inset : inset, dx = s ? -12 : 12, dy = t ? -12 : 12;
      draw_line(img, x, y, x + dx, y, 3, c);
      draw_line(img, x, y, x, y + dy, 3, c);
    }
  outline(img, rgb255(10, 30, 10));
  return quantize(img);
}

// Kinds 0 and 1 are tested and any other value draws the arrow. The order must agree with the
// icons table in korvan_files, which pairs names with these numbers.
image8 status_icon(int kind) {
  art_image img = make_art(16, 16);
  if (kind == 0) {  // disabled: a broken gear
    fill_circle(img, 8, 8, 6, rgb255(250, 80, 40));
    fill_circle(img, 8, 8, 3, rgb255(40, 10, 5));
    draw_line(img, 3, 13, 13, 3, 2, rgb255(255, 230, 120));
  } else if (kind == 1) {  // shots left
    for (int i = 0; i < 3; ++i) fill_rect(img, 3 + 4 * i, 4, 4 + 4 * i, 13, rgb255(250, 200, 60));
  } else {  // movement left
    draw_pictogram(img, pictogram::arrow_right, 8, 8, 6, rgb255(120, 240, 120));
  }
  outline(img, rgb255(10, 10, 10));
  return quantize(img);
}

// r is not checked and must be 0 to 3. Entries 0 to 2 follow the order raw, fuel, gold of the
// kinds table in korvan_files; reordering one without the other would swap the colours.
rgbf resource_colour(int r) {
  const rgbf c[4] = {rgb255(170, 120, 70), rgb255(60, 110, 240), rgb255(245, 200, 40), rgb255(200, 200, 200)};
  return c[r];
}

image8 gauge(int w, int h, int resource, bool tape) {
  art_image img = make_art(w, h);
  bool vertical = h > w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Position across the bar from 0 to 1, which needs more than one pixel in that direction.
      // The sine makes the shade 0.3 at both long edges and 0.5 in the middle, giving a rounded
      // look.
      double across = vertical ? static_cast<double>(x) / (w - 1) : static_cast<double>(y) / (h - 1);
      // Dark: the dialogs write their light figures across the bars.
      double shade = 0.3 + 0.2 * std::sin(across * pi);
      rgbf c = tape ? rgb255(200, 200, 190) * shade : resource_colour(resource) * shade;
      double along = vertical ? y : x;
      // along holds whole pixels, so the test is true at 0, 10, 20 and so on: 24 ticks on a bar
      // 240 long.
      if (std::fmod(along, 10.0) < 1) c = c * 0.7;  // scale ticks
      img.at(x, y) = {c, 1.0, false};
    }
  image8 out = quantize(img);
  return out;
}

// A resource marker cell with the given transparent value around it.
image8 marker(int band, int amount, uint8_t key) {
  art_image img = make_art(64, 64);
  int n = std::max(1, amount);
  for (int k = 0; k < n; ++k) {
    // Centres lie from 12 to 52 and radii stay within 4.5, which leaves room for the outline
    // inside the 64-pixel cell.
    double x = 12 + hash_noise(k, band, 70) * 40, y = 12 + hash_noise(k, band, 71) * 40;
    double r = band == 2 ? 3.5 : 2.5 + hash_noise(k, band, 72) * 2;
    rgbf c = band == 0 ? rgb255(120, 120, 120) : resource_colour(band - 1);
    fill_circle(img, x, y, r, c);
    fill_circle(img, x - r * 0.3, y - r * 0.3, r * 0.45, mix(c, {1, 1, 1}, 0.4));
  }
  outline(img, rgb255(14, 12, 10));
  image8 out = quantize(img);
  // Index 0 becomes the key, and a painted pixel that already equals the key moves one index down
  // so that it does not turn transparent. With key 48, 0 becomes 48 and 48 becomes 47. Both must
  // happen in one pass: filling in the key first would make background and paint
  // indistinguishable.
  for (uint8_t& v : out.px) v = v == 0 ? key : (v == key ? static_cast<uint8_t>(key - 1) : v);
  return out;
}

// ---- clans --------------------------------------------------------------------

rgbf clan_colour(int clan) {
  const rgbf c[9] = {rgb255(150, 150, 150), rgb255(220, 60, 40), rgb255(60, 190, 80), rgb255(60, 110, 230),
                     rgb255(230, 200, 40),  rgb255(180, 90, 220), rgb255(40, 200, 210), rgb255(240, 130, 30),
                     rgb255(230, 230, 230)};
  // Wraps large numbers, clan 9 sharing the colour of clan 0. A negative clan would give a
  // negative index, so callers must pass 0 or more.
  return c[clan % 9];
}

// Paints straight into img without clipping of its own, so the square of half-width r around the
// centre must fit the image. The callers keep to this: 40 ± 36 in 80 pixels, and at most 65 + 44
// in 128.
void emblem(art_image& img, double cx, double cy, double r, int clan) {
  rgbf c = clan_colour(clan);
  // A shield: a rounded top and a point below.
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      double dx = (x - cx) / r, dy = (y - cy) / r;
      // In units of r, the sides are straight at 0.85 down to dy = 0.2 and then narrow evenly to a
      // point at dy = 1. At dy = 0.6 the half-width is 0.425.
      bool in = dy < 0.2 ? std::fabs(dx) < 0.85 && dy > -0.9 : std::fabs(dx) < 0.85 * (1 - (dy - 0.2) / 0.8);
      if (!in) continue;
      double light = 1.1 - 0.35 * (dx + dy);
      img.at(x, y) = {c * light, 1.0, false};
    }
  // The clan's sign: a different star, bar or ring each.
  rgbf ink = rgb255(250, 246, 230);
  // Four signs serve nine clans, so clans 1 and 5 share the bars; the dot added at the end for
  // clans above 4 tells such a pair apart. Clans 0 and 4 both have the star without a dot and
  // differ by colour.
  int sign = clan % 4;
  if (sign == 0) {
    for (int k = 0; k < 5; ++k) {
      // Joining each point to the one two fifths of a turn further on gives a five-pointed star;
      // the quarter turn back sets the first point at the top.
      double a = k * 2 * pi / 5 - pi / 2, b = a + 2 * pi * 2 / 5;
      draw_line(img, cx + r * 0.45 * std::cos(a), cy - r * 0.1 + r * 0.45 * std::sin(a), cx + r * 0.45 * std::cos(b),
                cy - r * 0.1 + r * 0.45 * std::sin(b), r / 10, ink);
    }
  } else if (sign == 1) {
    for (int k = 0; k < 3; ++k) draw_line(img, cx - r * 0.5, cy - r * 0.45 + k * r * 0.3, cx + r * 0.5, cy - r * 0.45 + k * r * 0.3, r / 9, ink);
  } else if (sign == 2) {
    // The 40 discs lie about 0.06 r apart with a radius of r / 16, so they overlap into a closed
    // ring.
    for (int k = 0; k < 40; ++k) {
      double a = k * 2 * pi / 40;
      fill_circle(img, cx + r * 0.38 * std::cos(a), cy - r * 0.1 + r * 0.38 * std::sin(a), r / 16, ink);
    }
    fill_circle(img, cx, cy - r * 0.1, r * 0.12, ink);
  } else {
    draw_line(img, cx, cy - r * 0.6, cx, cy + r * 0.4, r / 8, ink);
    draw_line(img, cx - r * 0.45, cy - r * 0.2, cx + r * 0.45, cy - r * 0.2, r / 8, ink);
  }
  if (clan > 4) fill_circle(img, cx, cy + r * 0.5, r * 0.1, ink);
}

image8 clan_logo(int clan) {
  art_image img = make_art(80, 80);
  emblem(img, 40, 40, 36, clan);
  outline(img, rgb255(12, 12, 14));
  return quantize(img);
}

image8 clan_button(int clan, bool down) {
  art_image img = make_art(128, 128);
  button_face(img, 0, 0, 127, 127, down, down ? clan_colour(clan) * 0.3 : ui::steel());
  // down counts as 1 when true, so the emblem of a pressed button moves one pixel right and down
  // with its face.
  emblem(img, 64 + down, 60 + down, 44, clan);
  return quantize(img);
}

// ---- pictures -------------------------------------------------------------------

struct placed_unit {
  const char* type;
  double x, y, size;
  int direction;
};

// Ground with units standing on it, as seen from the landing craft.
enum class ground { grass, desert, sea };

// Units are painted in list order over the finished ground, so a later entry covers an earlier one
// where they overlap.
art_image scene(int seed, const std::vector<placed_unit>& units, ground kind) {
  art_image img = make_art(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      double n = smooth_noise(x / 60.0, y / 60.0, seed) + 0.4 * smooth_noise(x / 12.0, y / 12.0, seed + 1);
      rgbf base = kind == ground::desert ? rgb255(170, 140, 90) : kind == ground::sea ? rgb255(20, 60, 140) : rgb255(70, 110, 50);
      rgbf alt = kind == ground::desert ? rgb255(130, 100, 60) : kind == ground::sea ? rgb255(40, 90, 170) : rgb255(110, 100, 60);
      // Noise up to 0.4 shows the plain base colour and 1.4 or more the other one. The per-pixel
      // factor adds grain on top.
      img.at(x, y) = {mix(base, alt, std::clamp(n - 0.4, 0.0, 1.0)) * (0.8 + 0.3 * hash_noise(x, y, seed)), 1.0, false};
    }
  for (const placed_unit& u : units) {
    const unit_look& look = look_named(u.type);
    render_opts o;
    o.size = static_cast<int>(u.size);
    // Dividing by the look's cells makes a large building and a small vehicle both fit the size
    // asked for: a two-cell look at size 130 gets scale 130 / 128.
    o.scale = u.size / (64.0 * look.cells);
    o.heading = u.direction * pi / 4;
    rendered_unit r = render_model(model_with_gun(look), o);
    int ox = static_cast<int>(u.x - u.size / 2), oy = static_cast<int>(u.y - u.size / 2);
    for (int y = 0; y < o.size; ++y)
      for (int x = 0; x < o.size; ++x)
        if (r.shadow.px[static_cast<size_t>(y) * o.size + x] && ox + x >= 0 && oy + y >= 0 && ox + x < 640 && oy + y < 480)
          img.at(ox + x, oy + y).c = img.at(ox + x, oy + y).c * 0.55;
    for (art_pixel& p : r.body.px)
      if (p.player) {
        // Player-coloured pixels get a fixed red here, shaded by their own luminance: 0.5 gives
        // the factor 0.8. Clearing the flag leaves them as ordinary painted colour.
        p.c = mix(rgb255(200, 40, 30), rgb255(255, 120, 90), 0.3) * (0.4 + 0.8 * (0.30 * p.c.r + 0.59 * p.c.g + 0.11 * p.c.b));
        p.player = false;
      }
    blit_art(img, r.body, ox, oy);
  }
  return img;
}

// Darkens a full-width strip from y - 8 to y + 51, so img must be 640 wide and contain those rows.
// The dark copy of the title goes first, two pixels off, to lie beneath the amber one as a shadow.
void banner(art_image& img, const std::string& title, int y) {
  int size = 40, w = title_width(size, title);
  for (int yy = y - 8; yy < y + size + 12; ++yy)
    for (int x = 0; x < 640; ++x) img.at(x, yy).c = img.at(x, yy).c * 0.35;
  draw_title(img, (640 - w) / 2 + 2, y + 2, size, title, rgb255(10, 8, 4));
  draw_title(img, (640 - w) / 2, y, size, title, ui::amber());
}

image8 menu_logo() {
  art_image img = scene(80, {{"constructor", 200, 330, 150, 3}, {"tank", 340, 360, 130, 2}, {"tank", 470, 320, 130, 1},
                             {"radar", 520, 420, 110, 0}, {"inter", 120, 170, 120, 2}},
                        ground::grass);
  banner(img, "KORVAN ORMIS", 40);
  return quantize(img);
}

image8 dive_picture() {
  art_image img = scene(81, {{"airtrans", 320, 240, 260, 3}, {"inter", 140, 120, 110, 3}, {"inter", 520, 380, 110, 3}}, ground::desert);
  return quantize(img);
}

// The nine "endgame" pictures stand behind the menu pages (loading, clans,
// options, new game, saves, shop...), so they show scenes, never an outcome.
image8 end_picture(int k) {
  static const std::vector<placed_unit> sets[9] = {
      {{"airtrans", 330, 220, 240, 3}, {"constructor", 180, 380, 130, 1}, {"tank", 500, 390, 120, 2}},
      {{"hvplant", 200, 260, 220, 0}, {"tank", 420, 300, 120, 6}, {"tank", 500, 360, 120, 6}, {"asgun", 420, 420, 120, 7}},
      {{"infantry", 220, 330, 120, 2}, {"alntank", 380, 300, 150, 1}, {"alnasgun", 520, 380, 130, 2}, {"awac", 150, 130, 120, 3}},
      {{"radar", 200, 250, 160, 0}, {"scanner", 380, 330, 120, 5}, {"surveyor", 500, 240, 110, 4}},
      {{"corvette", 260, 280, 160, 2}, {"gunboat", 420, 220, 160, 2}, {"sub", 500, 380, 150, 3}},
      {{"bomber", 320, 220, 220, 3}, {"inter", 150, 360, 120, 3}, {"smlrubble", 480, 380, 120, 0}, {"bigrubble", 180, 140, 160, 0}},
      {{"turret", 220, 300, 140, 1}, {"arturret", 420, 280, 140, 2}, {"rocket", 330, 400, 120, 0}},
      {{"seatrans", 300, 260, 200, 6}, {"escort", 500, 340, 140, 6}, {"seamine", 150, 380, 90, 0}},
      {{"lightplant", 240, 250, 200, 0}, {"truck", 420, 360, 120, 7}, {"gtruck", 520, 300, 120, 6}, {"miner", 140, 400, 110, 1}}};
  static const ground grounds[9] = {ground::desert, ground::grass, ground::desert, ground::grass, ground::sea,
                                    ground::desert, ground::grass, ground::sea,    ground::grass};
  return quantize(scene(90 + k, sets[k], grounds[k]));
}

// Takes the first picture of the unit's strip. For a shadow the indexes are reduced to 0 and 1,
// leaving a plain mask, and the kind set here later selects the matching encoder.
korvan_file unit_set_file(const std::string& name, const std::string& type, bool shadow) {
  const unit_look& look = look_named(type);
  unit_strips s = draw_unit(look);
  korvan_frame f = centred(shadow ? s.shadow[0] : s.body[0]);
  if (shadow)
    for (uint8_t& v : f.img.px) v = v ? 1 : 0;
  return {name, shadow ? korvan_kind::shadows : korvan_kind::sprites, {f}};
}

}  // namespace

std::vector<korvan_file> korvan_files() {
  std::vector<korvan_file> out;
  out.push_back(single("mlogo", korvan_kind::picture, menu_logo()));
  out.push_back(single("bdive2", korvan_kind::picture, dive_picture()));
  for (int k = 0; k < 9; ++k) out.push_back(single("endgame" + std::to_string(k + 1), korvan_kind::picture, end_picture(k)));
  for (int c = 0; c < 9; ++c) out.push_back(single("cln" + std::to_string(c) + "logo", korvan_kind::image, clan_logo(c)));
  for (int c = 1; c <= 8; ++c) {
    out.push_back(single("ch_cn" + std::to_string(c) + "_u", korvan_kind::image, clan_button(c, false)));
    out.push_back(single("ch_cn" + std::to_string(c) + "_d", korvan_kind::image, clan_button(c, true)));
  }
  // Separate seeds keep the three 64-pixel blasts from sharing one shape.
  out.push_back(blast("bldexpld", 128, 28, 1, false));
  out.push_back(blast("lndexpld", 64, 14, 2, false));
  out.push_back(blast("airexpld", 64, 14, 3, false));
  out.push_back(blast("seaexpld", 64, 14, 4, true));
  // File numbers start at 1 while build_mark counts its steps from 0.
  for (int i = 1; i <= 5; ++i) out.push_back(single("bldmrk" + std::to_string(i), korvan_kind::image, build_mark(i - 1)));
  const char* icons[3] = {"il_dsbld", "il_shots", "il_speed"};
  for (int i = 0; i < 3; ++i) out.push_back(single(icons[i], korvan_kind::image, status_icon(i)));
  const char* kinds[3] = {"raw", "fuel", "gold"};
  for (int r = 0; r < 3; ++r) {
    out.push_back(single(std::string("bar") + kinds[r], korvan_kind::image, gauge(240, 30, r, false)));
    out.push_back(single(std::string("smbr") + kinds[r], korvan_kind::image, gauge(120, 14, r, false)));
    out.push_back(single(std::string("vert") + kinds[r], korvan_kind::image, gauge(16, 115, r, false)));
  }
  // With tape set, gauge ignores the resource number, so the 0 has no effect.
  out.push_back(single("bartape", korvan_kind::image, gauge(240, 30, 0, true)));
  out.push_back(unit_set_file("powgen", "powergen", false));
  out.push_back(unit_set_file("s_powgen", "powergen", true));
  out.push_back(unit_set_file("smlslab", "smlplate", false));
  // Resource markers; the sheet builder skips 255 around fuel and gold and 48
  // around raw materials.
  out.push_back(single("fuelmk0", korvan_kind::image, marker(0, 1, 255)));
  for (int n = 1; n <= 15; ++n) {
    out.push_back(single("rawmsk" + std::to_string(n), korvan_kind::image, marker(1, n, 48)));
    out.push_back(single("fuelmk" + std::to_string(n), korvan_kind::image, marker(2, n, 255)));
    out.push_back(single("goldmk" + std::to_string(n), korvan_kind::image, marker(3, n, 255)));
  }
  return out;
}
