// The default interface theme (int/default/) and the pictures of grp/.
#pragma once

#include <string>
#include <vector>

#include "tools/media/png_write.h"

struct named_picture {
  std::string name;  // file name inside its folder
  image8 img;
};

// Every picture of the default theme: cursors, frame pieces, pages, dialogs
// and the button strips (frames stacked top to bottom).
std::vector<named_picture> theme_pictures();
// The pictures of grp/: clan and planet screens, gallery, loading box, the
// terrain sample and the strips of path marks, tracks and value icons.
std::vector<named_picture> grp_pictures();
// The frames of flic/saveload.flc, the saved-games screen's animation: a
// data disc turning under its head, the head's lamp blinking.
constexpr uint32_t saveload_speed_ms = 80;
std::vector<image8> saveload_frames();
// The layout file basis.rc of the default theme.
std::string basis_rc();

// Shared by the theme and grp/.
image8 planet_page();
image8 resource_sheet();
