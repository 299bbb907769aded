// The zoomed blitters written plainly: every source pixel goes through the
// tables on its own to its canvas position, with no fast path. Slow; the
// tests and benchmarks hold the real blitters against it.
#pragma once

#include <cstdint>

#include "frontend/graphics/sprites.h"
#include "frontend/graphics/zoomed_blitters.h"

void zoomed_reference_blit(ptypspr canvas, ptypspr spr, int32_t x, int32_t y,
                           const zoom_rule& rule);
