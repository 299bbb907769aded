#include "frontend/graphics/text_drawing.h"

// Entry 8 uses palette entry 31, which the palette cycler pulses: its text
// blinks. Entries 19..23 are unused and stay zero.
const text_style_rec text_styles[text_style_count] = {
    {0, 162, 151, 0}, {0, 163, 2, 0},    {0, 1, 0, 0},     {0, 2, 0, 0},   {0, 163, 0, 0},
    {0, 5, 199, 56},  {0, 4, 0, 0},      {0, 165, 200, 175}, {0, 31, 0, 0}, {4, 162, 151, 0},
    {4, 5, 199, 56},  {2, 162, 0, 0},    {2, 1, 0, 0},     {2, 2, 0, 0},   {2, 4, 0, 0},
    {2, 162, 151, 0}, {2, 163, 2, 0},    {3, 162, 151, 0}, {3, 163, 2, 0}, {},
    {},               {},                {},               {},
};
