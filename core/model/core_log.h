// The core log, the text lookup, the status line and two cell tests.
// Rules of this module:
// - The log is the host file named by sysrec.log_file (start-up makes it
//   "kvr.log" in the program's folder). Each line opens the file, appends and
//   closes it again; nothing stays open between lines.
// - A line is LogTime() + "|" + tag right-aligned in 11 characters + "| " +
//   text + CR LF. CR and LF are dropped from the tag and the text, so a caller
//   can never forge a line.
// - Any failure while writing switches logging off (sysrec.logging_on := 0)
//   for the rest of the run; nothing here ever throws.
// - LogTime's format is fixed: "dd.mm.yyyy hh:nn:ss" in local time.
// - The status line keeps at most status_line_max_lines lines, the newest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The program's version text, shown in the start-up banner.
constexpr std::string_view kv_version_text = "0.9(9).20120323";

constexpr int log_tag_width = 11;
constexpr int status_line_max_lines = 16;

// Creates (or truncates) the log at a host path and names it in sysrec.
// Logging is on afterwards when the file could be created; false otherwise,
// and stderr says that the run has no log.
bool CreateLog(const std::string& path) noexcept;

// The language text of key, or key itself when the table lacks it.
// Exact byte-wise match against sysrec.language_table (sorted by key).
std::string Translate(std::string_view key);

// Writes one line when logging is on; an I/O failure switches logging off
// and is said on stderr.
void WriteLog(std::string_view tag, std::string_view text) noexcept;

// The guard's error line: Translate("stderr") + " " + proc under tag.
void LogError(std::string_view tag, std::string_view proc) noexcept;

// Translate("stderr") + " " + proc + ": " + detail under tag.
void LogErrorText(std::string_view tag, std::string_view proc, std::string_view detail) noexcept;

// The time stamp of a log line, "dd.mm.yyyy hh:nn:ss", local time.
std::string LogTime();

// Sets the status line of menus: a message of the same kind as the current
// one is added as a further line ("&"), another kind replaces the text.
// Only the newest status_line_max_lines lines are kept.
void StatusMessage(std::string_view text, uint8_t kind, uint8_t shown);
// Hides the status line and empties its text.
void ClearStatusLine();

// True when (x, y) is a cell of the game's map.
bool OnMap(int32_t x, int32_t y);

// True when the cell touches the unit's footprint (diagonals count); a cell
// inside the footprint counts only with inside set. False for an id that
// names no unit record.
bool NextToUnit(int32_t x, int32_t y, int32_t unit, bool inside);
