// The text state of the loading box that a game start or load shows: a
// title, the last six progress lines and a progress bar. The painter of the
// box reads it; loading_active also makes the frame show only that box and
// the event callback drop everything but quit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int loading_line_count = 6;

extern std::string loading_title;
extern std::array<std::string, loading_line_count> loading_lines;  // oldest first
extern float loading_progress;  // 0..1
extern uint8_t loading_active;

// Empties the lines and the bar.
void ClearLoadingBox();
// Scrolls the lines up, puts text last and writes it to the log.
void AddLoadingLine(const std::string& text);
void SetLoadingProgress(float fraction);
