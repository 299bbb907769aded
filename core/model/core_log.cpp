/*
 * Builds timestamped log lines, looks up language texts, keeps the status line and tests map
 * cells. LogError and LogErrorText compose a translated text and pass it to WriteLog, which
 * appends it to the file CreateLog named in sysrec. The logging_on flag there gates every write.
 * Status messages gather in menus, and the cell tests read game.
 */
#include "core/model/core_log.h"

#include <algorithm>
#include <cstdio>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "foundation/text/kv_types.h"
#include "platform/platform.h"

namespace {

// The text without CR and LF, so that it stays on its own line.
std::string one_line(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// Appends bytes to a host file, closing it again; false on any failure.
bool append_to_file(const std::string& path, const std::string& bytes) {
  int fd = plat_file_open(path, plat_open_mode::read_write);
  if (fd < 0) return false;
  plat_file_info info;
  auto size = static_cast<int64_t>(bytes.size());
  // Writing starts at the size just read, so earlier lines survive; a short write counts as
  // failure.
  bool ok = plat_file_stat(fd, info) && plat_file_seek(fd, info.size) && plat_file_write(fd, bytes.data(), size) == size;
  // Close stands first in the test so that the descriptor is released even after a failed step.
  return plat_file_close(fd) && ok;
}

// A run without its log is said on stderr, the only place left to say it.
void tell_no_log(const std::string& path, const char* what) noexcept {
  std::fprintf(stderr, "Korvan Ormis: the log %s %s: the game goes on without a log\n", path.c_str(), what);
}

// The newest max_lines "&"-separated lines of text.
std::string last_lines(const std::string& text, int max_lines) {
  // Each pass moves pos back to the separator before one more line: for "a&b&c" and max_lines 2 it
  // goes 5, 3, 1, which leaves "b&c".
  size_t pos = text.size();
  for (int i = 0; i < max_lines; ++i) {
    if (pos == 0) return text;
    pos = text.rfind('&', pos - 1);
    if (pos == std::string::npos) return text;
  }
  return text.substr(pos + 1);
}

}  // namespace

bool CreateLog(const std::string& path) noexcept {
  // Logging stays off until the file has been created and closed, so every early return leaves it
  // off.
  sysrec.logging_on = 0;
  try {
    sysrec.log_file = path;
  } catch (...) {
    return false;
  }
  int fd = plat_file_open(path, plat_open_mode::create);
  if (fd < 0 || !plat_file_close(fd)) {
    tell_no_log(path, "cannot be written");
    return false;
  }
  sysrec.logging_on = 1;
  return true;
}

std::string Translate(std::string_view key) {
  const auto& table = sysrec.language_table;
  // string_view compares bytes as unsigned, which is the table's order.
  auto it =
      std::lower_bound(table.begin(), table.end(), key,
                       [](const langtyp& e, std::string_view k) { return kv_view(e.key) < k; });
  if (it != table.end() && kv_view(it->key) == key) return kv_text(it->text);
  return std::string(key);
}

void WriteLog(std::string_view tag, std::string_view text) noexcept {
  if (!sysrec.logging_on) return;
  try {
    std::string t = one_line(tag);
    // A tag of three characters gets eight spaces in front; one longer than the width is kept
    // whole.
    if (t.size() < static_cast<size_t>(log_tag_width)) t.insert(0, log_tag_width - t.size(), ' ');
    std::string line = LogTime() + "|" + t + "| " + one_line(text) + "\r\n";
    if (!append_to_file(sysrec.log_file, line)) {
      sysrec.logging_on = 0;
      tell_no_log(sysrec.log_file, "could not be written to");
    }
  } catch (...) {
    sysrec.logging_on = 0;
  }
}

void LogError(std::string_view tag, std::string_view proc) noexcept {
  try {
    // The text is built before WriteLog is entered, so an exception from building it needs the
    // handler here.
    WriteLog(tag, Translate("stderr") + " " + std::string(proc));
  } catch (...) {
    sysrec.logging_on = 0;
  }
}

void LogErrorText(std::string_view tag, std::string_view proc, std::string_view detail) noexcept {
  try {
    WriteLog(tag, Translate("stderr") + " " + std::string(proc) + ": " + std::string(detail));
  } catch (...) {
    sysrec.logging_on = 0;
  }
}

std::string LogTime() {
  plat_datetime t = plat_local_time();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute, t.second);
  return buf;
}

void StatusMessage(std::string_view text, uint8_t kind, uint8_t shown) {
  msgutyp& s = menus.status_line;
  // An empty line would only add a blank first line.
  std::string joined =
      s.kind == kind && !s.text.empty() ? s.text + "&" + std::string(text) : std::string(text);
  s.text = last_lines(joined, status_line_max_lines);
  s.kind = kind;
  s.shown = shown;
}

void ClearStatusLine() {
  // The kind keeps its value; the emptied text is what makes the next message start afresh.
  menus.status_line.shown = 0;
  menus.status_line.text.clear();
}

bool OnMap(int32_t x, int32_t y) {
  return x >= 0 && x <= game.map_width - 1 && y >= 0 && y <= game.map_height - 1;
}

bool NextToUnit(int32_t x, int32_t y, int32_t unit, bool inside) {
  // These tests must come before the dereference, since a free slot in the table is null.
  if (unit < 0 || static_cast<size_t>(unit) >= game.units.size() || !game.units[unit]) return false;
  const typunits& u = *game.units[unit];
  // For a unit at (5, 5) with b = 2 the footprint covers 5..6 on both axes and the accepted cells
  // 4..7.
  int32_t b = std::max(u.size, u.footprint_size);
  int32_t ux = u.x, uy = u.y;
  if (x < ux - 1 || x > ux + b || y < uy - 1 || y > uy + b) return false;
  bool in_footprint = x >= ux && x <= ux + b - 1 && y >= uy && y <= uy + b - 1;
  return inside || !in_footprint;
}
