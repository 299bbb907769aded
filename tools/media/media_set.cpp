#include "tools/media/media_set.h"

#include <vector>

#include "tools/media/media_palette.h"
#include "tools/media/png_write.h"
#include "tools/media/unit_set.h"

void write_media_set(const std::string& program_dir) {
  std::string media = program_dir + "/kvmedia";
  auto pal = palette_file_bytes();
  write_file(media + "/grp/korvan.pal", std::vector<uint8_t>(pal.begin(), pal.end()));
  write_unit_set(media);
}
