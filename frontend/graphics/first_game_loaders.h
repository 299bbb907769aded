// Sprites and sets from the earlier game's formats. Single pictures are
// tried as a picture first, then as a plain image; their indices are the
// shared palette's already, except that LoadFirstGameSpritePal remaps a
// picture's own palette. A missing or invalid file is no error: sprite
// loaders return nil, set loaders mark the set not loaded. Tile sizes 32 and
// 128 halve and double what is loaded.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/graphics/sprites.h"

// Indices as stored, tile-scaled; reload_mode 1.
ptypspr LoadFirstGameSprite(const std::string& path, int32_t tile_size);
// Pixels equal to key become 0; not tile-scaled; reload_mode 2.
ptypspr LoadFirstGameSpriteKeyed(const std::string& path, uint8_t key);
// A picture remapped into game_palette, a plain image as stored; reload_mode 3.
ptypspr LoadFirstGameSpritePal(const std::string& path);

// Appends one frame (key != 0: pixels equal to key become 0). A set that is
// not loaded is emptied first; a failure marks the set not loaded and the
// new slot stays counted.
void AddFirstGameFrame(const std::string& path, ptypuspr set, uint8_t key);
// Frames prefix + first .. prefix + last (decimal numbers); the first
// missing one marks the set not loaded and ends the load.
void LoadFirstGameFrames(const std::string& prefix, int32_t first, int32_t last, ptypuspr set,
                         int32_t tile_size);
// A multi-frame sprite or shadow file, every frame tile-scaled.
void LoadFirstGameSpriteSet(const std::string& path, ptypuspr set, int32_t tile_size);
void LoadFirstGameShadowSet(const std::string& path, ptypuspr set, int32_t tile_size);
// A one-frame set from a picture or plain image.
void LoadFirstGameSingleSet(const std::string& path, ptypuspr set);
