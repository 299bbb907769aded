// ReloadSprite: the loaders each reload mode names, then the resize that the
// record remembers.
#include <cstdlib>

#include "frontend/graphics/first_game_loaders.h"
#include "frontend/graphics/graphics_hooks.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/graphics/picture_bounds.h"
#include "frontend/graphics/registry_loaders.h"
#include "frontend/graphics/sprite_transforms.h"
#include "frontend/graphics/sprites.h"

namespace {

// The pictures that are unloaded and reloaded are frames and pictures of
// the screen, bounded as at their first load.
ptypspr load_again(const typspr& spr) {
  switch (spr.reload_mode) {
    case reload_first_game: return LoadFirstGameSprite(spr.source_name, 64);
    case reload_first_game_pal: return LoadFirstGameSpritePal(spr.source_name);
    case reload_sprite8:
      return load_within(screen_bound(graph_cfg.screen), [&] { return LoadSprite8(spr.source_name); });
    case reload_remap:
      return load_within(screen_bound(graph_cfg.screen), [&] { return LoadSpriteRemap(spr.source_name); });
    default: return nullptr;
  }
}

}  // namespace

bool ReloadSprite(ptypspr spr) {
  if (!spr) return false;
  return gfx_guard("ReloadSprite", false, [&] {
    ptypspr fresh = load_again(*spr);
    if (!fresh) return false;
    if (spr->rescale_mode == 1) ResizeSprite(fresh, spr->target_width, spr->target_height);
    bool same = fresh->width == spr->width && fresh->height == spr->height;
    if (same) {
      std::free(spr->pixels);
      spr->pixels = fresh->pixels;
      fresh->pixels = nullptr;
      spr->loaded = 1;
    }
    sprite_delete(fresh);
    return same;
  }, spr->source_name);
}
