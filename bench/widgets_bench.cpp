// invalidate_gui + draw_gui on the largest page the widget records alone can
// build: a diplomacy-like dialog of 20 player rows (name label, colour and
// alliance check boxes, a relation scroll box, a text box) with its buttons.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>

#include "frontend/platform/services/core_records.h"
#include "frontend/graphics/gui_assets.h"
#include "frontend/ui/widgets/widget_painting.h"
#include "core/model/game_records.h"
#include "frontend/platform/shared/widgets.h"

namespace {

// Plain pictures in the asset store: eight 24 x 20 frames a GUI strip and a
// 45 x 23 frame picture each, every one its own colour.
void fill_asset_store() {
  for (int32_t s = 0; s < gui_strip_count; ++s) {
    typuspr& set = gui_strips[static_cast<size_t>(s)];
    sprite_set_empty(&set);
    for (int32_t f = 0; f < 8; ++f) {
      typspr t;
      t.pixels = sprite_pixels_new(24, 20);
      std::memset(t.pixels, 7 + (s * 8 + f) % 200, 24 * 20);
      t.width = 24, t.height = 20, t.loaded = 1;
      set.frames.push_back(t);
    }
    set.count = 8;
    set.loaded = 1;
  }
  for (size_t i = 0; i < frame_sprs.size(); ++i) {
    frame_sprs[i] = sprite_new(45, 23);
    std::memset(frame_sprs[i]->pixels, 7 + (1000 + i) % 200, 45 * 23);
  }
}

void BM_DiplomacyDialogRepaint(benchmark::State& state) {
  fill_asset_store();
  const byteset play = byteset_of({1}), dialog = byteset_of({12});
  static std::array<uint8_t, 40> allied{};
  static std::array<int32_t, 20> relation{};
  static std::array<std::string, 20> names;
  for (int32_t i = 0; i < 20; ++i) {
    const int32_t y = 40 + 22 * i;
    names[static_cast<size_t>(i)] = "Player " + std::to_string(i + 1);
    new_label_st(play, dialog, 20, y, 0, 1, names[static_cast<size_t>(i)]);
    new_checkbox(play, dialog, 200, y, 3, nullptr, &allied[static_cast<size_t>(2 * i)], nullptr, i);
    new_checkbox(play, dialog, 240, y, 3, nullptr, &allied[static_cast<size_t>(2 * i + 1)], nullptr, i);
    new_scrollbox(play, dialog, 5, 0, 280, y, 330, y, 1, 0, 3, &relation[static_cast<size_t>(i)], nullptr, i);
    new_textbox(play, dialog, 360, y, 40, true, 2, &names[static_cast<size_t>(i)], "");
  }
  for (int32_t b = 0; b < 3; ++b) new_button_st(play, dialog, 100 + 120 * b, 500, 4, 3, 4, "OK", nullptr, b);
  static gametyp game;
  game.game_state = 1;
  pgame = &game;
  gui_origin_hook = [](int32_t& x, int32_t& y, int32_t& page) {
    x = 100;
    y = 20;
    page = 12;
  };
  ptypspr canvas = sprite_new(800, 600);
  for (auto _ : state) {
    invalidate_gui();
    draw_gui(canvas);
    benchmark::DoNotOptimize(canvas->pixels[0]);
  }
  free_gui();
  sprite_delete(canvas);
  for (typuspr& s : gui_strips) sprite_set_empty(&s);
  for (ptypspr& p : frame_sprs) {
    sprite_delete(p);
    p = nullptr;
  }
}
BENCHMARK(BM_DiplomacyDialogRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
