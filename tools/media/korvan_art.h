// The pictures the front end reads only from the earlier game's folder,
// drawn by us: menu and end-of-game pictures, clan logos and buttons,
// explosions, build marks, status icons, gauges, resource markers and the
// samples of the options preview. Written in the earlier game's formats.
#pragma once

#include <string>
#include <vector>

#include "tools/media/png_write.h"

enum class korvan_kind { picture, image, sprites, shadows };

struct korvan_frame {
  image8 img;
  int hot_x = 0, hot_y = 0;
};

struct korvan_file {
  std::string name;  // file name in korvan/, lower case, no extension
  korvan_kind kind;
  std::vector<korvan_frame> frames;  // one for pictures and images
};

std::vector<korvan_file> korvan_files();

// Frame t (0..1) of an explosion of SIZE pixels whose fireball reaches
// REACH of the size from the centre; on water it ends in spray.
image8 blast_frame(int size, double t, int seed, bool water, double reach);
