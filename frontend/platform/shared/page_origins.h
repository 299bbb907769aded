// Where the pages and dialogs sit on the screen: the one geometry of the page
// corners that the painters draw at and the pointer handlers hit against.
#pragma once

#include <cstdint>

// Top-left corner of the current page or dialog on the screen and its id.
void frame_origin(int32_t& x, int32_t& y, int32_t& page);
// Top-left corner of page (a frame menu, in play a dialog) in game state on
// a screen of w x h; (0, 0) for a page without a rectangle there.
void page_origin_in(int32_t state, int32_t page, int32_t w, int32_t h, int32_t& x, int32_t& y);
// Whether the touch toolbar's panel lies clear of every frame element of
// the layout and leaves room left of it for the widest page on the screen.
bool toolbar_has_room();
