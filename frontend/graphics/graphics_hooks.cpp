/*
 * Holds the replaceable reporting and display procedures with their defaults, and builds the
 * messages sent through them.
 */
#include "frontend/graphics/graphics_hooks.h"

#include <cstdio>

namespace {

void stderr_line(const char* tag, const std::string& text) {
  std::fprintf(stderr, "%s| %s\n", tag ? tag : "", text.c_str());
}

void no_display() {}

}  // namespace

// These are constant-initialised, so they can already be called from constructors of globals in
// other files.
gfx_fatal_proc graphics_fatal_error = stderr_line;
gfx_trace_proc graphics_trace = stderr_line;
gfx_display_proc graphics_set_palette = no_display;
gfx_display_proc graphics_flip = no_display;

bool graphics_hooks_defaulted() {
  return graphics_fatal_error == stderr_line || graphics_trace == stderr_line ||
         graphics_set_palette == no_display || graphics_flip == no_display;
}

void trace_damaged(std::string_view path, std::string_view what) {
  graphics_trace(gfx_tag, std::string(path) + ": damaged " + std::string(what) + ", not loaded");
}

std::string gfx_failure(const char* proc, std::string_view file) {
  // proc must not be null, as it goes straight into a std::string.
  std::string text = proc;
  if (!file.empty()) text.append(": ").append(file);
  return text;
}
