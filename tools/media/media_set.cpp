#include "tools/media/media_set.h"

#include <vector>

#include "tools/media/lang_media.h"
#include "tools/media/media_palette.h"
#include "tools/media/png_write.h"
#include "tools/media/theme_art.h"
#include "tools/media/unit_set.h"

namespace {

void write_text(const std::string& path, const std::string& text) {
  write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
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
  for (const char* lang : {"eng", "rus"}) write_text(media + "/lng/" + lang + ".lng", language_file(lang));
  write_unit_set(media);
}
