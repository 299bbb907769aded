#include "core/commands/selection.h"

#include <algorithm>

#include "core/commands/current_player.h"
#include "core/model/unit_checks.h"

int32_t selected_on_map() {
  const int32_t id = selected_unit_id();
  return UnitOnMap(id) ? id : -1;
}

bool listed(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}
