/*
 * Keeps the loading box's title, progress and rolling lines as plain globals, changed by the small
 * functions below.
 */
#include "frontend/platform/services/loading_box.h"

#include "frontend/platform/services/shell.h"

std::string loading_title;
std::array<std::string, loading_line_count> loading_lines;
float loading_progress = 0;
uint8_t loading_active = 0;

void ClearLoadingBox() {
  for (std::string& line : loading_lines) line.clear();
  loading_progress = 0;
}

void AddLoadingLine(const std::string& text) {
  // Each line moves up one place, dropping the oldest; the emptied last place is then overwritten.
  for (int i = 0; i + 1 < loading_line_count; ++i) loading_lines[i] = std::move(loading_lines[i + 1]);
  loading_lines[loading_line_count - 1] = text;
  Trace(tag_init, text);
}

void SetLoadingProgress(float fraction) { loading_progress = fraction; }
