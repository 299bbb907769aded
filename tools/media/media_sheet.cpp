// Writes a contact sheet of the generated art for people to look at:
// media_sheet OUT.png [units|theme|korvan|fonts|all]
#include <cstdio>
#include <exception>
#include <string>

#include "tools/media/contact_sheet.h"
#include "tools/media/font_render.h"
#include "tools/media/korvan_art.h"
#include "tools/media/media_palette.h"
#include "tools/media/theme_art.h"
#include "tools/media/unit_set.h"

namespace {

// Gives each unit a row of its own: its body frames over their shadows, then the gallery picture
// in red. Frames alternate red and blue so that both recolourings can be judged, and u.shadow must
// hold at least as many frames as u.body.
void unit_rows(sheet& s) {
  auto red = player_colour_map(255, 0, 0), blue = player_colour_map(40, 90, 255);
  for (const unit_look& look : unit_looks()) {
    unit_strips u = draw_unit(look);
    for (size_t f = 0; f < u.body.size(); ++f)
      sheet_place(s, with_shadow(u.body[f], u.shadow[f], 66), f % 2 ? &blue : &red);
    sheet_place(s, u.gallery, &red);
    sheet_newline(s);
  }
}

void picture_rows(sheet& s) {
  for (const named_picture& p : grp_pictures()) sheet_place(s, p.img);
  sheet_newline(s);
  for (const named_picture& p : theme_pictures()) sheet_place(s, p.img);
  sheet_newline(s);
}

void korvan_rows(sheet& s) {
  for (const korvan_file& f : korvan_files()) {
    for (const korvan_frame& fr : f.frames) sheet_place(s, fr.img);
    // Files with a single frame run on along one row; a file with several ends the row after its
    // last frame.
    if (f.frames.size() > 1) sheet_newline(s);
  }
  sheet_newline(s);
}

// Each program font beside the sizes one pixel smaller and larger, to pick
// the most readable size.
void font_rows(sheet& s) {
  for (const font_spec& spec : program_fonts()) {
    for (int d : {-1, 0, 1}) {
      font_spec size = spec;
      size.pixel_size += d;
      // The copy's height grows by two for each pixel of size, plus four: a spec height of 16
      // gives 18, 20 and 22.
      size.height = spec.height + 2 * d + 4;
      sheet_place(s, font_specimen(render_glyph_set(size), specimen_glyphs(), 1));
    }
    sheet_newline(s);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: media_sheet OUT.png [units|theme|korvan|fonts|all]\n");
    return 2;
  }
  try {
    std::string what = argc > 2 ? argv[2] : "all";
    sheet s = make_sheet(what == "units" ? 1400 : 2200, 16000, 70);
    if (what == "all" || what == "theme") picture_rows(s);
    if (what == "all" || what == "korvan") korvan_rows(s);
    if (what == "all" || what == "units") unit_rows(s);
    if (what == "all" || what == "fonts") font_rows(s);
    // Crops to the bottom of the last row plus a margin of 4: y 900 with a row height of 60 leaves
    // 964. The min keeps the crop from ever enlarging the picture.
    s.img.height = std::min(s.img.height, s.y + s.row_height + 4);
    // Rows are packed, so dropping the tail removes just the bottom rows. The size must match the
    // new height, which the encoder uses to walk the rows.
    s.img.px.resize(static_cast<size_t>(s.img.width) * s.img.height);
    write_png(argv[1], s.img, media_palette());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "media_sheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
