#include "tools/media/unit_set.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/text/cp1251.h"
#include "tools/media/flc_write.h"
#include "tools/media/korvan_art.h"
#include "tools/media/media_palette.h"

namespace {

constexpr double pi = 3.14159265358979323846;

render_opts opts_for(const unit_look& look, int direction) {
  render_opts o;
  o.size = 64 * look.cells;
  o.heading = direction * pi / 4;
  o.cast_shadow = look.plan != frame_plan::aircraft;
  return o;
}

void add_frame(unit_strips& s, const rendered_unit& r) {
  s.body.push_back(quantize(r.body));
  s.shadow.push_back(r.shadow);
}

// The frame with a muzzle flash at the front of its heading: what the map
// shows while the unit fires.
image8 firing_frame(art_image body, int direction) {
  const double a = direction * pi / 4, c = body.width / 2.0, reach = body.width * 0.4;
  const double x = c + std::sin(a) * reach, y = c - std::cos(a) * reach;
  fill_circle(body, x, y, body.width / 9.0, rgb255(255, 190, 50));
  fill_circle(body, x, y, body.width / 18.0, rgb255(255, 250, 215));
  return quantize(body);
}

// Eight frames, one per heading, and after them the same eight firing. A
// mobile unit's model moves with the heading and casts its own shadows; a
// turret's gun leaves the shadows to its caller.
void add_turning_frames(unit_strips& s, const unit_look& look, unit_model (*model)(int, double), bool mobile) {
  std::vector<rendered_unit> frames;
  for (int d = 0; d < 8; ++d) {
    frames.push_back(render_model(model(0, mobile ? d / 8.0 : 0), opts_for(look, d)));
    s.body.push_back(quantize(frames.back().body));
  }
  for (int d = 0; d < 8; ++d) s.body.push_back(firing_frame(frames[static_cast<size_t>(d)].body, d));
  if (mobile)
    for (int k = 0; k < 16; ++k) s.shadow.push_back(frames[static_cast<size_t>(k % 8)].shadow);
}

// A vehicle whose turret turns apart from its hull: eight hull headings, then
// the turret's eight and the turret's eight firing. Each heading's shadow is
// that of hull and turret together.
void add_hull_and_turret(unit_strips& s, const unit_look& look) {
  for (int d = 0; d < 8; ++d) {
    s.body.push_back(quantize(render_model(look.model(0, 0), opts_for(look, d)).body));
    s.shadow.push_back(render_model(model_with_gun(look), opts_for(look, d)).shadow);
  }
  std::vector<image8> shadows = s.shadow;
  add_turning_frames(s, look, look.gun, false);
  for (int k = 0; k < 16; ++k) s.shadow.push_back(shadows[static_cast<size_t>(k % 8)]);
}

// A hit's burst: a small fireball that ends in smoke, with no shadow.
void add_burst_frames(unit_strips& s, const unit_look& look) {
  for (int i = 0; i < look.variants; ++i) {
    s.body.push_back(blast_frame(64, (i + 0.5) / look.variants, 5, false, 0.3));
    s.shadow.push_back(make_image8(64, 64));
  }
}

// The gun's eight headings: after a turret's base, or after a hull's eight.
std::pair<int, int> gun_frames(const unit_look& look) {
  const int first = look.plan == frame_plan::turret ? 1 : 8;
  return {first, first + 7};
}

bool fixed_heading(const unit_look& look) {
  return look.plan == frame_plan::building || look.plan == frame_plan::turret || look.plan == frame_plan::single ||
         look.plan == frame_plan::rubble || look.plan == frame_plan::mining || look.plan == frame_plan::effect;
}

// Unit drawn over its own ground for the pictures of the dialogs, and turned
// for the frames of its video. With wall_rows, the picture's top rows are the
// dark wall of the unit's bay and the unit stands on the ground below them:
// the build and purchase screens write the type's description over the top
// rows of its large picture, light on dark.
image8 scene_picture(const unit_look& look, int width, int height, double heading, double fill = 0.9, int wall_rows = 0) {
  art_image img = make_art(width, height);
  bool sea = look.name == "sub" || look.name == "seamine" || look.name == "plat";
  for (const char* n : {"escort", "corvette", "gunboat", "seatrans", "rokcr", "seaminelay", "seacargo", "juger"})
    sea = sea || look.name == n;
  rgbf far = sea ? rgb255(30, 70, 110) : rgb255(70, 92, 50), near = sea ? rgb255(20, 50, 90) : rgb255(110, 100, 64);
  vertical_gradient(img, 0, wall_rows, width - 1, height - 1, far, near);
  add_grain(img, 0, wall_rows, width - 1, height - 1, 0.35, 3);
  if (wall_rows > 0) {
    vertical_gradient(img, 0, 0, width - 1, wall_rows - 1, rgb255(12, 14, 20), rgb255(26, 30, 38));
    add_grain(img, 0, 0, width - 1, wall_rows - 1, 0.2, 5);
    for (int x = 24; x < width; x += 50)  // the seams of the wall's plates
      for (int y = 0; y < wall_rows; ++y) img.at(x, y).c = rgb255(38, 44, 54);
    for (int x = 0; x < width; ++x) img.at(x, wall_rows - 1).c = rgb255(46, 52, 60);
  }
  render_opts o = opts_for(look, 3);
  o.size = std::min(width, height - wall_rows);
  o.scale = o.size * fill / (64.0 * look.cells);
  o.heading = heading;
  rendered_unit r = render_model(look.model(0, 0), o);
  int ox = (width - o.size) / 2, oy = wall_rows + (height - wall_rows - o.size) / 2;
  for (int y = 0; y < o.size; ++y)
    for (int x = 0; x < o.size; ++x)
      if (r.shadow.px[static_cast<size_t>(y) * o.size + x]) img.at(x + ox, y + oy).c = img.at(x + ox, y + oy).c * 0.55;
  if (look.gun) {
    rendered_unit g = render_model(look.gun(0, 0), o);
    blit_art(r.body, g.body, 0, 0);
  }
  blit_art(img, r.body, ox, oy);
  // A frame line so the picture reads as a viewport.
  for (int x = 0; x < width; ++x) img.at(x, 0).c = img.at(x, height - 1).c = rgb255(20, 20, 24);
  for (int y = 0; y < height; ++y) img.at(0, y).c = img.at(width - 1, y).c = rgb255(20, 20, 24);
  return quantize_opaque(img);
}

}  // namespace

unit_strips draw_unit(const unit_look& look) {
  unit_strips s;
  switch (look.plan) {
    case frame_plan::mobile:
    case frame_plan::aircraft:
      if (look.gun)
        add_hull_and_turret(s, look);
      else
        add_turning_frames(s, look, look.model, true);
      break;
    case frame_plan::effect:
      add_burst_frames(s, look);
      break;
    case frame_plan::submarine: {
      std::vector<art_image> detected;
      for (int pass = 0; pass < 2; ++pass)
        for (int d = 0; d < 8; ++d) {
          render_opts o = opts_for(look, d);
          o.dim = pass == 0 ? 0.55 : 1.0;  // first the submerged look, then the detected one
          rendered_unit r = render_model(look.model(0, 0), o);
          add_frame(s, r);
          if (pass == 1) detected.push_back(r.body);
        }
      for (int d = 0; d < 8; ++d) {  // a shot gives the boat away
        s.body.push_back(firing_frame(detected[static_cast<size_t>(d)], d));
        s.shadow.push_back(s.shadow[static_cast<size_t>(8 + d)]);
      }
      break;
    }
    case frame_plan::building: {
      add_frame(s, render_model(look.model(0, 0), opts_for(look, 0)));
      for (int k = 0; k < 4 * look.cells; ++k) add_frame(s, render_model(connector_piece(look.cells, k), opts_for(look, 0)));
      for (int w = 0; w < look.variants; ++w)
        add_frame(s, render_model(look.model(0, (w + 1.0) / (look.variants + 1.0)), opts_for(look, 0)));
      break;
    }
    case frame_plan::turret: {
      add_frame(s, render_model(look.model(0, 0), opts_for(look, 0)));
      add_turning_frames(s, look, look.gun, false);
      for (int d = 0; d < 8; ++d) {
        unit_model whole = look.model(0, 0);
        // The shadow of base and gun together: the gun turned into place.
        unit_model turned = look.gun(0, 0);
        for (part p : turned.parts) {
          double c = std::cos(d * pi / 4), sn = std::sin(d * pi / 4);
          double x = p.cx * c - p.cy * sn, y = p.cx * sn + p.cy * c;
          p.cx = x;
          p.cy = y;
          p.rot += d * pi / 4;
          whole.parts.push_back(p);
        }
        s.shadow.push_back(render_model(whole, opts_for(look, 0)).shadow);
      }
      for (int d = 0; d < 8; ++d) s.shadow.push_back(s.shadow[static_cast<size_t>(1 + d)]);  // while firing
      break;
    }
    case frame_plan::single:
      add_frame(s, render_model(look.model(0, 0), opts_for(look, 0)));
      break;
    case frame_plan::rubble:
      for (int v = 0; v < look.variants; ++v) add_frame(s, render_model(look.model(v, 0), opts_for(look, 0)));
      break;
    case frame_plan::mining:
      for (int c = 0; c < look.variants; ++c)
        for (int k = 0; k < 2; ++k) add_frame(s, render_model(look.model(c, 0), opts_for(look, 0)));
      break;
  }
  bool turns = look.plan == frame_plan::mobile || look.plan == frame_plan::aircraft || look.plan == frame_plan::submarine;
  s.icon = s.body[turns ? 3 : 0];
  if (look.gun) {
    const image8& gun = s.body[static_cast<size_t>(gun_frames(look).first + 3)];
    for (size_t i = 0; i < s.icon.px.size(); ++i)
      if (gun.px[i]) s.icon.px[i] = gun.px[i];
  }
  const double still = fixed_heading(look) ? 0 : 3 * pi / 4;
  // The descriptions' lines lie within the top 116 rows of the large picture
  // on both screens. A unit seen across its diagonal is drawn larger: it
  // still fits the ground below them.
  // 302 wide: over the slot's border columns, so that a description line
  // that fills the build dialog's 300-pixel wrap stays on the picture.
  s.picture = scene_picture(look, 302, 224, still, fixed_heading(look) ? 0.95 : 1.25, 116);
  s.gallery = scene_picture(look, 128, 128, still);
  return s;
}

std::vector<image8> unit_video(const unit_look& look) {
  std::vector<image8> frames;
  // Square footprints are drawn smaller, so that their corners stay in view
  // as they turn.
  const bool square = fixed_heading(look);
  for (int k = 0; k < video_frames; ++k)
    frames.push_back(scene_picture(look, video_width, video_height, (square ? 0 : 3 * pi / 4) + k * 2 * pi / video_frames,
                                   square ? 0.62 : 0.9));
  return frames;
}

image8 stack_frames(const std::vector<image8>& frames) {
  if (frames.empty()) throw std::invalid_argument("no frames");
  size_t n = 1;
  for (size_t c : {1, 4, 8, 16, 32})
    if (frames.size() <= c) {
      n = c;
      break;
    }
  if (frames.size() > 32) throw std::invalid_argument("too many frames");
  int w = frames[0].width, h = frames[0].height;
  image8 out = make_image8(w, h * static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) {
    const image8& f = frames[std::min(i, frames.size() - 1)];
    std::copy(f.px.begin(), f.px.end(), out.px.begin() + static_cast<ptrdiff_t>(i) * w * h);
  }
  return out;
}

std::string unit_description(const unit_look& look) {
  auto line = [](std::string_view key, const std::string& value) { return std::string(key) + "=" + value + "\r\n"; };
  auto range = [](int first, int last, const char* rate = "2") {
    return std::to_string(first) + "," + std::to_string(last) + "," + rate;
  };
  std::string t = "{ " + look.name + " }\r\n";
  t += line("Тип"_cp, look.name);
  int conn = 4 * look.cells;
  bool turns = look.plan == frame_plan::mobile || look.plan == frame_plan::aircraft || look.plan == frame_plan::submarine;
  t += line("КадрыБазы"_cp, turns ? range(0, 7) : range(0, 0));
  if ((look.plan == frame_plan::mobile || look.plan == frame_plan::aircraft) && !look.gun)
    t += line("КадрыБазыСтрел"_cp, range(8, 15));
  if (look.plan == frame_plan::submarine) t += line("КадрыБазыСтрел"_cp, range(16, 23));
  if (look.plan == frame_plan::building) {
    t += line("КадрыКон"_cp, range(1, conn));
    if (look.variants > 0) t += line("КадрыРаботы"_cp, range(conn + 1, conn + look.variants));
  }
  if (look.gun) {
    const auto [first, last] = gun_frames(look);
    t += line("КадрыПушки"_cp, range(first, last));
    t += line("КадрыПушкиСтрел"_cp, range(last + 1, last + 8));
  }
  // Played once in two thirds of a second; the front end then removes it.
  if (look.plan == frame_plan::effect) t += line("КадрыБазыАним"_cp, range(0, look.variants - 1, "1.5"));
  t += line("ФайлB"_cp, look.name + "_b.png");
  t += line("ФайлS"_cp, look.name + "_s.png");
  t += line("ФайлI"_cp, look.name + "_i.png," + (look.cells == 2 ? "2" : "1"));
  t += line("ФайлF"_cp, look.name + "_f.png");
  t += line("ФайлA"_cp, look.name + "_a.png");
  t += line("ФайлV"_cp, look.name + ".flc");
  return t;
}

void write_unit_set(const std::string& media_dir) {
  const palette_bgr& pal = media_palette();
  for (const unit_look& look : unit_looks()) {
    unit_strips s = draw_unit(look);
    std::string grp = media_dir + "/unitsgrp/" + look.name;
    write_png(grp + "_b.png", stack_frames(s.body), pal);
    write_png(grp + "_s.png", stack_frames(s.shadow), pal);
    write_png(grp + "_i.png", s.icon, pal);
    write_png(grp + "_f.png", s.picture, pal);
    write_png(grp + "_a.png", s.gallery, pal);
    write_file(media_dir + "/flic/" + look.name + ".flc", flc_file_bytes(unit_video(look), video_speed_ms, pal));
    std::string text = unit_description(look);
    write_file(media_dir + "/units/korvanoriginal/" + look.name + ".cfg", std::vector<uint8_t>(text.begin(), text.end()));
  }
}
