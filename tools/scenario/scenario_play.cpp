/*
 * Lets the scenario act on the core and records what goes wrong. A failed check is only appended
 * to the shared failures list, so play continues and the caller judges the run at the end. A click
 * merely delivers the order; the driving and firing it causes need frames, which play_frames
 * supplies until its busy test finds nothing left.
 */
#include "tools/scenario/scenario_play.h"

#include <cstdio>

#include "core/commands/facade.h"
#include "core/commands/map_mouse.h"
#include "core/commands/tick.h"
#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/state_check.h"

bool verbose = false;
std::vector<std::string> failures;

namespace {

constexpr double frame_time = 0.05;  // seconds
// At 0.05 seconds a frame this is 200 seconds of game time, so a unit that never settles cannot
// hang the run.
constexpr int32_t frames_per_turn_max = 4000;

bool anything_busy() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id) {
    const typunits* u = UnitRecord(id);
    // Doomed and aiming units count whoever owns them, but movement counts only for an unpaused
    // unit of the current player.
    if (u && (u->doomed || u->aiming || (u->moving && !u->paused && u->owner == game.current_player)))
      return true;
  }
  return false;
}

}  // namespace

void check(bool ok, const std::string& what) {
  if (!ok) failures.push_back(what);
}

void check_state(const std::string& step) {
  for (const std::string& f : game_state_faults()) failures.push_back(step + ": " + f);
}

void say(const std::string& text) {
  if (verbose) std::printf("%s\n", text.c_str());
}

std::string cell_text(int32_t x, int32_t y) {
  std::string text = "(";
  text += std::to_string(x);
  text += ", ";
  text += std::to_string(y);
  text += ")";
  return text;
}

void click(int32_t x, int32_t y) { KV_MouseEvent(x, y, x, y, mouse_left); }

void play_frame() { KV_Tick(sysrec.clock + frame_time, frame_time); }

// What the front end's unit animation does once an effect unit (an impact
// mark) has played: it asks the core to delete it.
void end_effects() {
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && TestProp(UnitRecord(id), flag_untouchable) && !UnitIsStructure(*UnitRecord(id)))
      KV_DeleteUnit(id, false, false);
}

void play_frames() {
  // Two frames run even when nothing is busy yet, so that a fresh order gets ticks in which to
  // take effect.
  for (int32_t i = 0; i < frames_per_turn_max && (i < 2 || anything_busy()); ++i) play_frame();
  end_effects();
}

std::vector<int32_t> units_of(const char* type, int32_t owner) {
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitOnMap(id) && UnitRecord(id)->owner == owner && UnitRecord(id)->type_name == type) ids.push_back(id);
  return ids;
}

int32_t count_of(const char* type, int32_t owner) {
  int32_t n = 0;
  for (int32_t id = 0; id < game.unit_slot_count; ++id)
    if (UnitExists(id) && UnitRecord(id)->owner == owner && UnitRecord(id)->type_name == type) ++n;
  return n;
}
