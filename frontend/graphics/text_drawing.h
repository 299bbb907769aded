// Every visible text: one line in a bitmap font with an ink colour, an
// optional drop shadow and an optional edge colour (0 = none), and the
// forms around it: by text style, centred, right-aligned, broken inside a
// box, word-wrapped and centred vertically, and the interface forms shifted
// two pixels up. "&" breaks lines in the multi-line forms. Nothing is drawn
// while fonts_loaded is false; pixels outside the canvas are never written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/graphics/sprites.h"

struct text_style_rec {
  uint8_t font = 0;
  uint8_t colour = 0;
  uint8_t shadow = 0;
  uint8_t edge = 0;
};

constexpr int32_t text_style_count = 24;
extern const text_style_rec text_styles[text_style_count];

// One line with its top-left at (x, y); only when 0 <= x < canvas width -
// glyph height and 0 <= y < canvas height - glyph height.
void DrawText(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
              uint8_t colour, uint8_t shadow, uint8_t edge);
void DrawTextStyle(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
// Centred on x; returns half the width (0 while no fonts are loaded).
int32_t DrawTextCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
                         uint8_t colour, uint8_t shadow, uint8_t edge);
int32_t DrawTextStyleCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text,
                              int32_t style);
// Ends at x.
void DrawTextRight(ptypspr canvas, int32_t x, int32_t y, std::string_view text, uint8_t font,
                   uint8_t colour, uint8_t shadow, uint8_t edge);
void DrawTextStyleRight(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
// Lines broken at the byte that would reach the box width, each drawn two
// pixels above its slot; stops at the line that reaches the box height.
void DrawTextBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 std::string_view text, uint8_t font, uint8_t colour, uint8_t shadow, uint8_t edge);
void DrawTextBoxStyle(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      std::string_view text, int32_t style);
// Word-wrapped to width w, left-aligned, the block centred in height h.
void DrawTextWrap(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text,
                  uint8_t font, uint8_t colour, uint8_t shadow, uint8_t edge);
void DrawTextWrapStyle(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h,
                       std::string_view text, int32_t style);

void GuiText(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
void GuiTextRight(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
int32_t GuiTextCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
void GuiTextBox(ptypspr canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                std::string_view text, int32_t style);
void GuiTextWrap(ptypspr canvas, int32_t x, int32_t y, int32_t w, int32_t h, std::string_view text,
                 int32_t style);
// Font 1 with the style's colours.
void Font1Text(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
int32_t Font1TextCentered(ptypspr canvas, int32_t x, int32_t y, std::string_view text, int32_t style);
// A one-line text held to width pixels of the style's font: whole when it
// fits, else cut after its last word (words end at blanks, "_" and "-") that
// leaves room for "...", never inside a word ("..." alone when not even the
// first word fits).
std::string fit_words(int32_t style, std::string_view text, int32_t width);
