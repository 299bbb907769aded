// The layout checks of a painted frame: what a player would see wrong with
// the texts, pictures and controls recorded while it was painted. Each fault
// is one line, so that a known fault is marked by the line it gives.
#pragma once

#include <string>
#include <vector>

#include "foundation/text/kv_types.h"
#include "frontend/graphics/text_trace.h"

struct control {
  std::string what;
  text_rect rect;
};

// The colours an entry takes over the palette's cycle, one palette a phase.
using palette_phases = std::vector<std::vector<crgb>>;

struct painted_frame {
  const typspr* canvas = nullptr;
  std::vector<drawn_text> texts;  // as recorded, in the order drawn
  std::vector<drawn_picture> pictures;
  std::vector<control> controls;
  text_rect toolbar;  // the touch toolbar's panel, painted over everything; empty while off
  const palette_phases* phases = nullptr;
};

// A text fails where more than a tenth of its ink reads under
// least_text_contrast against what it is drawn on, at some phase.
std::string describe(const text_rect& r);

// One line per fault: texts off the screen, out of their box, into other
// texts or controls, across the edge of their page or a border of its panels,
// under a picture painted later, too faint for what lies under them;
// controls under the touch toolbar or off the screen.
std::vector<std::string> frame_faults(const painted_frame& f);
