/*
 * Holds the shared hook table and lists the entries still uninstalled, found by comparing each
 * pointer with the one in a freshly built default record.
 */
#include "frontend/platform/services/ui_hooks.h"

namespace {

// Both pointers share the type P, so pairing hooks of different signatures does not compile.
template <class P>
void check(std::vector<std::string>& out, const char* name, P now, P def) {
  if (now == def) out.emplace_back(name);
}

}  // namespace

ui_hooks_rec ui_hooks;

std::vector<std::string> ui_hooks_at_default() {
  std::vector<std::string> out;
  const ui_hooks_rec& h = ui_hooks;
  const ui_hooks_rec d;
  // A hook added to ui_hooks_rec needs its own line here, or its missing installation goes
  // unreported.
  check(out, "play_sound", h.play_sound, d.play_sound);
  check(out, "clipboard_text", h.clipboard_text, d.clipboard_text);
  check(out, "desktop_size", h.desktop_size, d.desktop_size);
  check(out, "poll_events", h.poll_events, d.poll_events);
  check(out, "load_map", h.load_map, d.load_map);
  check(out, "load_map_by_name", h.load_map_by_name, d.load_map_by_name);
  check(out, "load_unit_db", h.load_unit_db, d.load_unit_db);
  check(out, "calc_res_overlay", h.calc_res_overlay, d.calc_res_overlay);
  check(out, "report_units", h.report_units, d.report_units);
  return out;
}
