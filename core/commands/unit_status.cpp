#include "core/commands/unit_status.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/model/core_log.h"
#include "core/model/game_records.h"
#include "core/model/guard.h"
#include "core/model/unit_checks.h"
#include "core/model/unit_flags.h"
#include "core/rules/construction.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/num_text.h"

namespace {

// One status line made of the parts in order. Its Russian words are their
// own keys in the language table.
void status(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  StatusMessage(text, 0, 1);
}

// The unit's first order, or null when its queue is empty.
// The display name of the type of the unit's first order; empty without one.
std::string job_name(const typunits& u) {
  const bldqtyp* e = first_build_order(u);
  const typunitsdb* t = e != nullptr ? TypeRecord(e->type_index) : nullptr;
  return t != nullptr ? kv_text(t->display_name) : std::string();
}

int32_t job_turns(const typunits& u) {
  const bldqtyp* e = first_build_order(u);
  return e != nullptr ? e->turns_left : 0;
}

void own_unit_lines(const typunits& u) {
  if (TestProp(&u, code_own_building_active))
    status({Translate("Строится"_cp), " ", job_name(u), ", ", Translate("ходов до окончания:"_cp), " ",
            int_to_str(job_turns(u))});
  menus.mode_exit = 0;
  if (u.job_done) {
    status({Translate("Строительство"_cp), " ", job_name(u), " ", Translate("завершено."_cp)});
    menus.mode_exit = 1;
  }
  if (TestProp(&u, flag_bulldozer) && u.clearing)
    status({Translate("Чистит, ходов до окончания:"_cp), " ", int_to_str(u.clearing_turns)});
}

}  // namespace

void unit_status(const typunits* u) {
  kv_guard_void("Input", "unit_status", [&] {
    menus.status_line.shown = 0;
    menus.status_line.text.clear();
    if (u == nullptr) return;
    if (TestProp(u, code_own)) own_unit_lines(*u);
    if (u->disabled_turns != 0)
      status({Translate("Вырублен на"_cp), " ", int_to_str(u->disabled_turns), " ", Translate("ходов."_cp)});
  });
}
