// Pictures of grp/ and the resource sheet of the theme.
#include <cmath>

#include "tools/media/media_palette.h"
#include "tools/media/theme_art.h"
#include "tools/media/ui_paint.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Stars and a planet behind the map list.
image8 starfield_page(int w, int h, int seed) {
  art_image img = make_art(w, h);
  vertical_gradient(img, 0, 0, w - 1, h - 1, rgb255(6, 8, 24), rgb255(20, 12, 36));
  add_grain(img, 0, 0, w - 1, h - 1, 0.3, seed);  // no bands where the sky changes shade
  // One star for every 300 pixels: 1024 on a 640 x 480 page.
  for (int k = 0; k < w * h / 300; ++k) {
    // The second argument (1, 2, 3) picks separate noise values for column, row and brightness of
    // star k.
    int x = static_cast<int>(hash_noise(k, 1, seed) * (w - 1)), y = static_cast<int>(hash_noise(k, 2, seed) * (h - 1));
    double b = 0.4 + 0.6 * hash_noise(k, 3, seed);
    // Sets the colour alone; the gradient has already given every pixel full coverage.
    img.at(x, y).c = rgbf{b, b, b * 1.05};
  }
  // On a 640 x 480 page the planet has its centre near (461, 202) and a radius of 144.
  const double cx = w * 0.72, cy = h * 0.42, r = h * 0.3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Scaled so that the planet's rim lies at distance 1.
      double dx = (x - cx) / r, dy = (y - cy) / r, d2 = dx * dx + dy * dy;
      if (d2 > 1) continue;
      // nz is the height of the sphere above the disc, which makes (dx, dy, nz) its surface
      // normal. The light comes from the upper left in front, and the far side is cut off at 0.
      double nz = std::sqrt(1 - d2), light = std::max(0.0, -0.6 * dx - 0.5 * dy + 0.62 * nz);
      // Large shapes plus finer detail at half weight, so the sum runs from 0 to 1.5 against the
      // two thresholds below.
      double land = smooth_noise(dx * 4 + 10, dy * 4 + 10, seed) + 0.5 * smooth_noise(dx * 9, dy * 9, seed + 1);
      rgbf c = land > 0.85 ? rgb255(90, 130, 60) : land > 0.7 ? rgb255(170, 150, 100) : rgb255(30, 70, 150);
      // The 0.1 keeps the unlit side faintly visible.
      img.at(x, y).c = c * (0.1 + 1.1 * light);
    }
  // Panels are painted after sky and planet so that they cover them. The result is used without a
  // check, so the name must have an entry with a title.
  const panel_rect band = panels_of("planetse.png")->title;
  steel_panel(img, 0, 0, w - 1, band.y1 + 4, seed);
  title_band(img, band.x0, band.y0, band.x1, band.y1);
  // The chosen map's thumbnail on the left, its description across the foot.
  for (const panel_rect& r : panels_of("planetse.png")->insets) inset(img, r.x0, r.y0, r.x1, r.y1);
  // Dark top and bottom rows, drawn last so that the steel and insets do not cover them.
  for (int x = 0; x < w; ++x) img.at(x, h - 1).c = img.at(x, 0).c = rgb255(10, 10, 12);
  return quantize(img);
}

image8 clan_page() { return panel_page("clan.png", 40); }

image8 gallery_page() { return panel_page("unitmen.png", 41); }

image8 loading_box() { return panel_page("ldfrm.png", 42); }

// A sample of map terrain in the map's own colours: grass, earth, water.
image8 terrain_sample() {
  // Holds map palette indices directly, so it does not pass through art_image and quantize, which
  // pick art colours.
  image8 out = make_image8(186, 140);
  for (int y = 0; y < 140; ++y)
    for (int x = 0; x < 186; ++x) {
      double n = smooth_noise(x / 22.0, y / 22.0, 50) + 0.35 * smooth_noise(x / 6.0, y / 6.0, 51);
      // Rises from left to right. At x = 0 it stays at or below 0.81, so the left edge is land; at
      // x = 185 a middling n of 0.5 gives about 1.2, which is water.
      double shore = x / 186.0 * 0.9 + n * 0.6;
      double r, g, b;
      if (shore > 1.05) {
        double w = 0.6 + 0.4 * smooth_noise(x / 4.0, y / 2.0, 52);
        r = 20 * w, g = 66 * w, b = 130 * w;
      } else if (shore > 0.95) {
        // Tested between water and land, so a strip of sand lies along the shore.
        r = 200, g = 184, b = 130;
      } else if (n > 0.95) {
        // Depends on n alone, so patches of earth can appear at any distance from the water.
        r = 120, g = 96, b = 60;
      } else {
        double k = 0.7 + 0.5 * hash_noise(x, y, 53);
        r = 60 * k, g = 110 * k, b = 40 * k;
      }
      out.px[static_cast<size_t>(y) * 186 + x] = nearest_map_index(r, g, b);
    }
  return out;
}

// 16 frames: stop marks by direction, then ordinary step marks.
image8 path_marks() {
  art_image img = make_art(64, 64 * 16);
  for (int f = 0; f < 16; ++f) {
    // Direction 0 points up and each step turns 45 degrees clockwise: f = 2 gives dx = 1, dy = 0,
    // to the right. Frames are stacked downwards, 64 rows each.
    double a = (f % 8) * pi / 4, cx = 32, cy = f * 64 + 32;
    double dx = std::sin(a), dy = -std::cos(a);
    rgbf c = f < 8 ? rgb255(255, 90, 60) : rgb255(120, 255, 120);
    if (f < 8) {
      for (int k = 0; k < 40; ++k) {
        // The 40 dots stand about 1.6 pixels apart with radius 1.4, so they merge into a closed
        // ring.
        double t = k * 2 * pi / 40;
        fill_circle(img, cx + 10 * std::cos(t), cy + 10 * std::sin(t), 1.4, c);
      }
    }
    // The shorter shaft keeps the arrow inside the ring of radius 10.
    double len = f < 8 ? 7 : 9;
    draw_line(img, cx - dx * len, cy - dy * len, cx + dx * len, cy + dy * len, 2.5, c);
    // One stroke of the arrow head: 5 pixels back from the tip, turned 0.6 radians from the shaft.
    // The next call mirrors it with -0.6.
    draw_line(img, cx + dx * len, cy + dy * len, cx + dx * len - 5 * (dx * std::cos(0.6) - dy * std::sin(0.6)),
              cy + dy * len - 5 * (dy * std::cos(0.6) + dx * std::sin(0.6)), 2.5, c);
    draw_line(img, cx + dx * len, cy + dy * len, cx + dx * len - 5 * (dx * std::cos(-0.6) - dy * std::sin(-0.6)),
              cy + dy * len - 5 * (dy * std::cos(-0.6) + dx * std::sin(-0.6)), 2.5, c);
  }
  // One pass over the whole strip works because the marks stay well inside their cells and cannot
  // touch the next frame.
  outline(img, rgb255(10, 10, 10));
  return quantize(img);
}

// 8 frames of tread marks, frame f running along direction f.
image8 track_marks() {
  art_image img = make_art(64, 64 * 8);
  for (int f = 0; f < 8; ++f) {
    double a = f * pi / 4, dx = std::sin(a), dy = -std::cos(a), cx = 32, cy = f * 64 + 32;
    // (-dy, dx) is the direction turned a quarter, so side puts one track 9 pixels to each side of
    // the centre line.
    for (int side : {-1, 1})
      for (int k = -5; k <= 5; ++k) {
        // Eleven bars, 3 pixels apart, reach 15 pixels ahead of and behind the centre.
        double px = cx + dx * k * 3 + side * 9 * -dy, py = cy + dy * k * 3 + side * 9 * dx;
        // Each bar lies across the direction of travel, 3 pixels to either side of its middle.
        draw_line(img, px - 3 * -dy, py - 3 * dx, px + 3 * -dy, py + 3 * dx, 1.4, rgb255(52, 44, 34));
      }
  }
  return quantize(img);
}

// 32 value icons of 16 x 16: the even frame full, the odd frame empty.
image8 value_icons() {
  art_image img = make_art(16, 16 * 32);
  const rgbf colours[15] = {rgb255(230, 60, 50),  rgb255(170, 120, 70), rgb255(70, 110, 230), rgb255(120, 230, 120),
                            rgb255(230, 200, 60), rgb255(250, 160, 40), rgb255(250, 230, 80), rgb255(240, 200, 40),
                            rgb255(150, 160, 175), rgb255(80, 220, 230), rgb255(250, 90, 40), rgb255(230, 190, 160),
                            rgb255(200, 120, 230), rgb255(160, 230, 90), rgb255(190, 160, 110)};
  // 15 kinds with two frames each; frames 30 and 31 stay transparent.
  for (int f = 0; f < 30; ++f) {
    int kind = f / 2;
    // Both frames of a kind share one shape; the odd one is drawn in grey. Some cases darken parts
    // of it further by scaling c.
    rgbf c = f % 2 ? rgb255(70, 74, 80) : colours[kind];
    double cx = 8, cy = f * 16 + 8;
    switch (kind) {
      case 0: fill_rect(img, 3, f * 16 + 6, 12, f * 16 + 9, c); fill_rect(img, 6, f * 16 + 3, 9, f * 16 + 12, c); break;  // hits
      case 2: fill_circle(img, cx, cy + 1, 5, c); fill_circle(img, cx, cy - 3, 2.5, c); break;                                 // fuel drop
      case 3: draw_pictogram(img, pictogram::arrow_right, cx, cy, 6, c); break;                                              // speed
      // Bars two pixels wide with gaps of two: columns 3-4, 7-8 and 11-12.
      case 4: for (int i = 0; i < 3; ++i) fill_rect(img, 3 + 4 * i, f * 16 + 4, 4 + 4 * i, f * 16 + 12, c); break;           // ammo
      case 5: fill_circle(img, cx, cy, 5, c); fill_circle(img, cx, cy, 2, c * 0.4); break;                                  // shots
      case 6: draw_line(img, 9, f * 16 + 2, 5, f * 16 + 9, 2, c); draw_line(img, 5, f * 16 + 9, 11, f * 16 + 8, 2, c); draw_line(img, 11, f * 16 + 8, 7, f * 16 + 14, 2, c); break;  // power
      case 8: fill_rect(img, 3, f * 16 + 3, 12, f * 16 + 9, c); fill_circle(img, cx, cy + 1, 4.5, c); break;                // armor
      case 9: fill_circle(img, cx, cy, 6, c); fill_circle(img, cx, cy, 4, c * 0.3); fill_circle(img, cx, cy, 1.5, c); break;  // scan
      case 10: draw_pictogram(img, pictogram::crosshair, cx, cy, 6.5, c); break;                                              // attack
      case 11: fill_circle(img, cx, cy - 3, 2.5, c); fill_circle(img, cx, cy + 4, 4.5, c); break;                           // population
      case 12: draw_line(img, 2, cy, 14, cy, 1.5, c); draw_pictogram(img, pictogram::arrow_right, 12, cy, 3, c); draw_pictogram(img, pictogram::arrow_left, 4, cy, 3, c); break;  // range
      // A ring of 24 dots, 15 degrees apart.
      case 13: for (int k = 0; k < 24; ++k) fill_circle(img, cx + 5.5 * std::cos(k * pi / 12), cy + 5.5 * std::sin(k * pi / 12), 0.8, c); break;  // area
      case 14: fill_rect(img, 3, f * 16 + 5, 12, f * 16 + 12, c); fill_rect(img, 3, f * 16 + 4, 12, f * 16 + 5, c * 0.6); break;  // storage
      default: {  // materials (1) and gold (7): a heap of chunks
        fill_circle(img, cx - 3, cy + 2, 3, c);
        fill_circle(img, cx + 3, cy + 2, 3, c * 0.85);
        // Gold goes slightly above 1 in red here (240 / 255 * 1.1 = 1.04); the colour search
        // clamps it.
        fill_circle(img, cx, cy - 2, 3, c * 1.1);
        break;
      }
    }
  }
  outline(img, rgb255(10, 10, 10));
  return quantize(img);
}

}  // namespace

// The panel positions come from the layout table, not from this size, so the two have to agree.
image8 planet_page() { return starfield_page(640, 480, 60); }

// Resource markers, 16 cells of 64 in four bands: band 0 cell 0 the empty
// marker; bands 1, 2 and 3 materials, fuel and gold, amounts 1..15.
image8 resource_sheet() {
  constexpr int t = 64;
  art_image img = make_art(16 * t, 4 * t);
  const rgbf colours[4] = {rgb255(120, 120, 120), rgb255(160, 110, 60), rgb255(40, 70, 180), rgb255(240, 200, 40)};
  for (int band = 0; band < 4; ++band)
    for (int cell = 0; cell < 16; ++cell) {
      // Skipped cells keep zero coverage and come out transparent.
      if (band == 0 && cell > 0) continue;
      if (band > 0 && cell == 0) continue;
      int n = band == 0 ? 1 : cell;
      for (int k = 0; k < n; ++k) {
        // The position depends on chunk and band but not on the cell, so amount 5 shows the chunks
        // of amount 4 plus one more. The range 12 to 52 keeps chunks and their outline inside the
        // cell.
        double x = cell * t + 12 + hash_noise(k, band, 70) * 40, y = band * t + 12 + hash_noise(k, band, 71) * 40;
        // Fuel drops are all one size; the other chunks vary from 2.5 to 4.5.
        double r = band == 2 ? 3.5 : 2.5 + hash_noise(k, band, 72) * 2;
        fill_circle(img, x, y, r, colours[band]);
        // A small highlight towards the upper left.
        fill_circle(img, x - r * 0.3, y - r * 0.3, r * 0.45, mix(colours[band], {1, 1, 1}, 0.5));
      }
    }
  outline(img, rgb255(14, 12, 10));
  return quantize(img);
}

namespace {

image8 saveload_frame(int k, int frames) {
  constexpr int size = 128;
  // 16 frames turn the disc by 22.5 degrees each, so the frame after the last would equal the
  // first and the animation loops without a jump.
  const double c = size / 2.0, turn = 2 * pi * k / frames;
  art_image img = make_art(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c, r = std::hypot(dx, dy);
      // Every other row is darker, like the lines of a screen.
      rgbf col = ui::screen_green() * (y % 2 == 0 ? 0.9 : 1.0);
      if (r <= 54) {
        // Grooves, a bright sector that turns with the disc, a hub.
        const double a = std::atan2(dy, dx) - turn;
        // The sixth power narrows the sheen: 60 degrees off its middle, only 1/64 is left. A
        // second one at half strength lies opposite.
        const double sheen = std::pow(std::max(0.0, std::cos(a)), 6) + 0.5 * std::pow(std::max(0.0, std::cos(a + pi)), 6);
        // Every fourth ring is darkened as a groove.
        col = mix(rgb255(40, 54, 70), rgb255(150, 190, 220), 0.15 + 0.55 * sheen) * (static_cast<int>(r) % 4 == 0 ? 0.8 : 1.0);
        // The hub tests follow the disc colour and go from large to small, since each overwrites
        // the one before.
        if (r < 16) col = ui::steel();
        if (r < 6) col = rgb255(20, 24, 30);
      }
      img.at(x, y) = {col, 1.0, false};
    }
  // The head on its arm, and its lamp lit every other beat.
  draw_line(img, 112, 112, 80, 54, 6, ui::steel_dark());
  // Narrower than the dark line below it, which leaves a dark edge along the arm.
  draw_line(img, 112, 112, 80, 54, 3, ui::steel());
  fill_circle(img, 112, 112, 8, ui::steel_dark());
  fill_circle(img, 80, 54, 5, ui::amber());
  // Lit for two frames, then dark for two. The cycle of 4 divides the 16 frames, so the blinking
  // also runs on evenly across the loop.
  fill_circle(img, 16, 112, 5, k % 4 < 2 ? rgb255(90, 255, 90) : rgb255(20, 60, 20));
  return quantize_opaque(img);
}

}  // namespace

// The count is handed to every frame because the turn of the disc is a fraction of it. Changing it
// to a number not divisible by 4 would break the rhythm of the lamp at the loop.
std::vector<image8> saveload_frames() {
  constexpr int frames = 16;
  std::vector<image8> out;
  for (int k = 0; k < frames; ++k) out.push_back(saveload_frame(k, frames));
  return out;
}

// planet_page looks up its panels under the same name as here, so renaming that picture means
// changing both.
std::vector<named_picture> grp_pictures() {
  return {{"clan.png", clan_page()},          {"planetse.png", planet_page()},  {"unitmen.png", gallery_page()},
          {"ldfrm.png", loading_box()},       {"tstimg.png", terrain_sample()}, {"patha.png", path_marks()},
          {"tracks.png", track_marks()},      {"icons.png", value_icons()}};
}
