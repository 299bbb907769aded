#include "tools/media/media_set.h"

#include <vector>

#include "tools/media/font_render.h"
#include "tools/media/lang_media.h"
#include "tools/media/media_palette.h"
#include "tools/media/png_write.h"
#include "tools/media/theme_art.h"
#include "tools/media/unit_set.h"

namespace {

void write_text(const std::string& path, const std::string& text) {
  write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// font0.png .. font8.png: a sample line of each font (7 and 8 repeat the
// title and menu fonts in other inks).
void write_font_pictures(const std::string& theme_dir) {
  const auto& fonts = program_fonts();
  const int font_of[9] = {0, 1, 2, 3, 4, 5, 6, 5, 4};
  const uint8_t ink[9] = {162, 1, 162, 163, 162, 165, 1, 3, 5};
  for (int i = 0; i < 9; ++i) {
    glyph_set g = render_glyph_set(fonts[static_cast<size_t>(font_of[i])]);
    write_png(theme_dir + "font" + std::to_string(i) + ".png", font_specimen(g, specimen_glyphs(), ink[i]), media_palette());
  }
}

}  // namespace

void write_media_set(const std::string& program_dir) {
  std::string media = program_dir + "/kvmedia";
  const palette_bgr& pal = media_palette();
  auto pal_bytes = palette_file_bytes();
  write_file(media + "/grp/korvan.pal", std::vector<uint8_t>(pal_bytes.begin(), pal_bytes.end()));
  for (const named_picture& p : grp_pictures()) write_png(media + "/grp/" + p.name, p.img, pal);
  for (const named_picture& p : theme_pictures()) write_png(media + "/int/default/" + p.name, p.img, pal);
  write_text(media + "/int/default/basis.rc", basis_rc());
  write_font_pictures(media + "/int/default/");
  for (const char* lang : {"eng", "rus"}) write_text(media + "/lng/" + lang + ".lng", language_file(lang));
  write_unit_set(media);
}
