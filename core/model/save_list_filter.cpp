/*
 * Turns a row of the filtered list into an index of the full one by testing each entry in list
 * order. Nothing is cached between calls, so a changed filter takes effect at the next call.
 */
#include "core/model/save_list_filter.h"

#include "core/model/guard.h"
#include "core/model/system_record.h"

namespace {

bool newest_of_its_game(const savetyp& e) {
  // Entries that tie on the highest turn all pass, since only a strictly higher turn rules one
  // out.
  for (const savetyp& o : sysrec.saved_game_list)
    if (&o != &e && o.game_name == e.game_name && o.header_only == e.header_only && o.turn > e.turn)
      return false;
  return true;
}

bool passes(const savetyp& e) {
  std::string_view filter = kv_view(sysrec.player_filter);
  if (!filter.empty() && kv_view(e.mover_name).find(filter) == std::string_view::npos) return false;
  if (sysrec.filter_flag_set && !e.header_only) return false;
  if (sysrec.filter_flag_clear && e.header_only) return false;
  return !sysrec.newest_only || newest_of_its_game(e);
}

}  // namespace

int32_t GetSaveIndex(int32_t i) {
  return kv_guard("Units", "GetSaveIndex", -1, [&] {
    int32_t found = -1, count = 0;
    const savetypa& list = sysrec.saved_game_list;
    for (size_t k = 0; k < list.size(); ++k) {
      if (!passes(list[k])) continue;
      // No early exit here: the count needs the whole list.
      if (count == i) found = static_cast<int32_t>(k);
      ++count;
    }
    sysrec.shown_saved_game_count = count;
    return found;
  });
}
