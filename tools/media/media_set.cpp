/*
 * Produces the whole media set on disk by asking the drawing and text modules for their data and
 * writing the results under the program folder. One shared palette goes with the pictures, the
 * animation and the encoded files, so their indexes mean the same colours throughout. The korvan
 * folder is written last; if an encoding fails there, the exception ends the run and the files
 * written before remain.
 */
#include "tools/media/media_set.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "frontend/graphics/first_game_writers.h"
#include "tools/media/flc_write.h"
#include "tools/media/font_render.h"
#include "tools/media/korvan_art.h"
#include "tools/media/lang_media.h"
#include "tools/media/media_palette.h"
#include "tools/media/png_write.h"
#include "tools/media/theme_art.h"
#include "tools/media/unit_set.h"

namespace {

// Copies the characters byte for byte, so Windows-1251 text is not converted.
void write_text(const std::string& path, const std::string& text) {
  write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// grp/font0.fon .. font6.fon, and the theme's font0.png .. font8.png: a
// sample line of each font (7 and 8 repeat the title and menu fonts in other
// inks).
void write_fonts(const std::string& media) {
  const std::string theme_dir = media + "/int/default/";
  const auto& fonts = program_fonts();
  const int font_of[9] = {0, 1, 2, 3, 4, 5, 6, 5, 4};
  const uint8_t ink[9] = {162, 1, 162, 163, 162, 165, 1, 3, 5};
  for (int i = 0; i < 9; ++i) {
    glyph_set g = render_glyph_set(fonts[static_cast<size_t>(font_of[i])]);
    // Font files exist just for the program's own fonts. The two repeated entries at the end pass
    // this test by and get a sample picture alone. program_fonts must hold at least seven fonts,
    // since font_of reaches index 6.
    if (i < static_cast<int>(fonts.size())) write_file(media + "/grp/font" + std::to_string(i) + ".fon", font_file_bytes(g));
    write_png(theme_dir + "font" + std::to_string(i) + ".png", font_specimen(g, specimen_glyphs(), ink[i]), media_palette());
  }
}

// The earlier game's pictures of korvan/, in its own formats.
void write_korvan(const std::string& dir) {
  pallette3 pal;
  std::copy(media_palette().begin(), media_palette().end(), pal);
  for (const korvan_file& f : korvan_files()) {
    std::vector<uint8_t> out;
    // Needs at least one frame in each file. Pictures and images are encoded from this one, while
    // sprites and shadows use the full list.
    const korvan_frame& first = f.frames.front();
    bool ok = false;
    if (f.kind == korvan_kind::picture) {
      ok = encode_first_game_picture(first.img.px.data(), first.img.width, first.img.height, pal, out);
    } else if (f.kind == korvan_kind::image) {
      ok = encode_first_game_image(first.img.px.data(), first.img.width, first.img.height, first.hot_x, first.hot_y, out);
    } else {
      std::vector<first_game_frame> frames;
      for (const korvan_frame& k : f.frames) frames.push_back({k.img.width, k.img.height, k.hot_x, k.hot_y, k.img.px});
      ok = f.kind == korvan_kind::sprites ? encode_first_game_sprites(frames, out) : encode_first_game_shadows(frames, out);
    }
    // Thrown before write_file, so a failed picture leaves no new file under its name.
    if (!ok) throw std::runtime_error("cannot encode korvan/" + f.name);
    // The name is appended directly, so dir must end with a slash.
    write_file(dir + f.name, out);
  }
}

}  // namespace

void write_media_set(const std::string& program_dir) {
  std::string media = program_dir + "/kvmedia";
  const palette_bgr& pal = media_palette();
  // Kept in a variable because begin and end must come from the same array; two calls would give
  // iterators into two different temporaries.
  auto pal_bytes = palette_file_bytes();
  write_file(media + "/grp/korvan.pal", std::vector<uint8_t>(pal_bytes.begin(), pal_bytes.end()));
  for (const named_picture& p : grp_pictures()) write_png(media + "/grp/" + p.name, p.img, pal);
  for (const named_picture& p : theme_pictures()) write_png(media + "/int/default/" + p.name, p.img, pal);
  write_text(media + "/int/default/basis.rc", basis_rc());
  write_file(media + "/flic/saveload.flc", flc_file_bytes(saveload_frames(), saveload_speed_ms, pal));
  write_fonts(media);
  for (const char* lang : {"eng", "rus"}) write_text(media + "/lng/" + lang + ".lng", language_file(lang));
  write_unit_set(media);
  write_korvan(program_dir + "/korvan/");
}
