// What every frame draws over the state's painter, in this order: the FPS
// boxes, the network status, the error box, the software cursor and the
// letters of the touch toolbar; and the saved area under the cursor, which
// the next frame's painter puts back.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/graphics/cursor_area.h"
#include "frontend/graphics/sprites.h"
#include "frontend/platform/services/frame_state.h"
#include "frontend/platform/services/input_state.h"

// touch_toolbar and toolbar_flags live with the input state.

// All overlays in their order.
void DrawOverlays(ptypspr canvas);
void DrawFpsBoxes(ptypspr canvas);
void DrawNetStatus(ptypspr canvas);
void DrawErrorBox(ptypspr canvas);
void DrawSoftwareCursor(ptypspr canvas);
void DrawToolbarLetters(ptypspr canvas);
// Layout elements the overlays place.
enum : int32_t { layout_fps_box = 0, layout_udc_box = 1 };

// The screen rectangle of the FPS or UDC box (layout_fps_box, layout_udc_box)
// as the layout anchors it; false for any other element.
bool layout_box(int32_t element, int32_t& x, int32_t& y, int32_t& w, int32_t& h);
