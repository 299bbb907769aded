// The widgets' share of input. The handlers offer every press, move, wheel
// notch, release and key here first; the Boolean results say whether the
// widgets took it. Hit tests include both far edges and use the page origin
// of the moment. One input box at a time holds the text focus.
#pragma once

#include <cstdint>

#include "frontend/platform/shared/widgets.h"

// True when an input box is being edited or this press committed one.
bool mdownint(uint32_t flags, int32_t x, int32_t y);
// True when a scroll bar or scroll area was dragged (left button only).
bool mmoveint(uint32_t flags, int32_t x, int32_t y);
// delta -1 wheel up, +1 down; true when a scroll area took the notch.
bool mwheelint(uint32_t flags, int32_t x, int32_t y, int32_t delta);
// True when a button fired or a scroll-box arrow was released.
bool mupint(uint32_t flags, int32_t x, int32_t y);
// True while text entry is on: the key went to the focused box.
bool keyint(int32_t key, uint32_t flags);
// direction 0: text into the variable; 1: variable into the text.
void sync_inputbox(pinputbox_type box, int32_t direction);
// Reloads the text of every input box on the page from its variable.
void refresh_inputboxes();
// The byte a key types, or 0 when it types nothing.
uint8_t typed_char(int32_t key, uint32_t flags);
