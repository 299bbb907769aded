// A font that lets a test read texts back off a canvas: every glyph is one
// column of seven pixels holding the bits of its byte (bit r on row r) and
// the font has no spacing, so each byte a painter writes is one column whose
// inked pixels spell it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "frontend/graphics/sprites.h"

constexpr int32_t code_font_height = 7;

// Installs the font as every bitmap font (the caller keeps and restores the
// previous fonts).
void install_code_font();

struct read_text_rec {
  std::string text;
  int32_t x = -1;  // the first inked column, -1 none
};
// The bytes written in any of the inks in rows y .. y + 6 between columns
// x1 and x2, left to right; columns without ink are skipped.
read_text_rec read_text(const typspr& canvas, int32_t x1, int32_t x2, int32_t y,
                        std::initializer_list<uint8_t> inks);
