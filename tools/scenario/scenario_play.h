// What every mode of the scenario uses to act and to look: the failed
// checks, the player's clicks, the frames of the main loop and the units of
// a type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern bool verbose;
extern std::vector<std::string> failures;

void check(bool ok, const std::string& what);
// Every fault of the whole game state becomes a failed check under step.
void check_state(const std::string& step);
// Prints the text when verbose.
void say(const std::string& text);
std::string cell_text(int32_t x, int32_t y);

// A left click on the map cell, as the front end sends it.
void click(int32_t x, int32_t y);
// Frames until no unit moves, aims or blasts (or a limit); then the effect
// units end as the front end ends them after their animation.
void play_frames();
// One frame.
void play_frame();
std::vector<int32_t> units_of(const char* type, int32_t owner);
// Units of the type and owner on the map or carried.
int32_t count_of(const char* type, int32_t owner);
