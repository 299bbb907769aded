/*
 * Checks a relative file name component by component, splitting at both slash kinds so that
 * neither style can hide a "..".
 */
#include "frontend/graphics/media_names.h"

bool media_name_stays_inside(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  size_t start = 0;
  // With <= the part after the last slash is checked too, so "a/.." fails while "a/..b" passes.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}
