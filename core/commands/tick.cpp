/*
 * Advances the game by one frame. KV_Tick wraps tick_steps, which stores the clock, delivers the
 * queued requests and then, in play, runs the rule steps over the unit table. An exception that
 * reaches KV_Tick ends the program there instead of passing to the caller.
 */
#include "core/commands/tick.h"

#include <cstdlib>

#include "core/commands/computer_player.h"
#include "core/commands/selection.h"
#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/game_states.h"
#include "core/model/system_record.h"
#include "core/model/unit_checks.h"
#include "core/rules/explosions.h"
#include "core/rules/fire.h"
#include "core/rules/movement.h"
#include "core/rules/pixel_motion.h"
#include "core/rules/turns.h"
#include "core/rules/unit_tasks.h"

namespace {

// The selected unit's finished job may leave its site.
void note_finished_job() {
  const plrtyp* p = current_player();
  if (p == nullptr || p->selection.empty() || !UnitOnMap(p->selection[0])) return;
  const typunits& u = *UnitRecord(p->selection[0]);
  // Assigned both ways, so an unfinished job clears the mode; the early return above leaves it
  // untouched.
  menus.mode_exit = u.job_done && u.owner == game.current_player;
}

void tick_steps(double time, double dt) {
  sysrec.clock = time;
  sysrec.frame_time = dt;
  deliver_ai_requests();
  // Read after the requests are delivered, so a state they change counts in this frame.
  if (game.game_state != gs_play) return;
  const plrtyp* p = current_player();
  if (p != nullptr && p->kind == 2) KV_AiRequest(ai_frame);
  note_finished_job();
  if (game.units.empty()) return;
  CalcMoves();
  DoTsk();
  SetMoves();
  DoFire();
  DoBlast();
  DoMoves();
}

}  // namespace

void KV_Tick(double time, double dt) {
  try {
    tick_steps(time, dt);
  } catch (...) {
    LogError("KVR", "KV_Tick");
    std::exit(tick_failure_exit_code);
  }
}
