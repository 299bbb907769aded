// Writes the default media set into the program folder given as the only
// argument: kvmedia/ (palette, fonts, pictures, theme, unit graphics,
// languages) and korvan/ (the pictures in the earlier game's formats).
// make_media --host-files lists the files of the host system it reads.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/media/font_render.h"
#include "tools/media/media_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_media PROGRAM_FOLDER\n");
    return 2;
  }
  if (std::string(argv[1]) == "--host-files") {
    for (const std::string& f : host_font_paths()) std::printf("%s\n", f.c_str());
    return 0;
  }
  try {
    write_media_set(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_media: %s\n", e.what());
    return 1;
  }
  return 0;
}
