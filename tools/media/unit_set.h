// The unit graphics set "korvanoriginal": per type a description and its
// body, shadow, icon and picture strips.
#pragma once

#include <string>
#include <vector>

#include "tools/media/png_write.h"
#include "tools/media/unit_models.h"

struct unit_strips {
  std::vector<image8> body;
  std::vector<image8> shadow;
  image8 icon;
  image8 picture;  // large picture of the build dialog and unit information
  image8 gallery;  // picture of the storage dialog and gallery
};

unit_strips draw_unit(const unit_look& look);

// The unit's video: the unit turning once round on its ground, in frames
// that fit the frame panel's unit view and the unit gallery's cells, which
// stand 136 pixels apart (the third ends 6 pixels inside the gallery).
constexpr int video_width = 128, video_height = 96, video_frames = 16;
constexpr uint32_t video_speed_ms = 125;
std::vector<image8> unit_video(const unit_look& look);

// The description file text (Windows-1251).
std::string unit_description(const unit_look& look);

// Frames stacked into one strip, padded by repeating the last frame up to a
// count that the strip loader recognises by aspect (1, 4, 8, 16 or 32).
image8 stack_frames(const std::vector<image8>& frames);

// Writes units/korvanoriginal/*.cfg, unitsgrp/*.png and the videos flic/*.flc
// under the media folder.
void write_unit_set(const std::string& media_dir);
