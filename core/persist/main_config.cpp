/*
 * Moves the settings between sysrec and a file that mixes two kinds of content: setting lines,
 * which go through the key parser, and named graphics blocks, whose lines are carried as raw text.
 * LoadSetup walks the lines with the open block as its state, gathers setting lines and parses
 * them together when a block opens or the file ends. SaveSetup writes the whole file anew from
 * sysrec, so other keys and comments of the old file are not carried over. The keys stand in both
 * apply_setting and SaveSetup and must stay the same in both.
 */
#include "core/persist/main_config.h"

#include <string>
#include <vector>

#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/persist/cfg_writer.h"
#include "foundation/vfs/file_bytes.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/kv_parser.h"
#include "foundation/text/num_text.h"
#include "foundation/vfs/vfs.h"

namespace {

constexpr const char* tag = "LoadSav";
constexpr std::string_view begin_mark = "##begin_graphics(";
constexpr std::string_view end_mark = "##end_graphics";
constexpr std::string_view autosave_key = "Автозапись"_cp;

// Handles one parsed line. Lines are applied in file order, so the last of several equal keys
// wins, and an unknown key is passed over.
void apply_setting(const parserectyp& r) {
  struct text_key {
    std::string_view key;
    stringkv* field;
  };
  const text_key texts[] = {
      {"Maps", &sysrec.maps_folder},       {"Lingvo", &sysrec.language_folder},
      {"Save", &sysrec.save_folder},       {"korvansaves", &sysrec.first_game_save_folder},
      {"Units", &sysrec.unit_sets_folder}, {"Base", &sysrec.base_folder},
      {"game_server", &sysrec.game_server}, {"PlayerFilter", &sysrec.player_filter},
      {"Language", &sysrec.language},
  };
  for (const text_key& t : texts)
    if (r.key == t.key) kv_assign(*t.field, r.value);
  if (r.key == "Dbg-realtime") sysrec.realtime_debug = r.bool_value;
  if (r.key == "defsavecomp") sysrec.save_compression = r.int_value;
  if (r.key == "runcnt") sysrec.run_counter = r.int_value;
  if (r.key == autosave_key) sysrec.autosave = r.bool_value;
}

void apply_settings(const std::string& text) {
  for (const parserectyp& r : parse_text(text.data(), static_cast<uint32_t>(text.size()), 0, '=', true))
    apply_setting(r);
}

// The block name a line opens, or false when it opens none: the line's
// parsed key, lower-cased and trimmed, must start with begin_mark; the name
// is the rest without its last character.
bool block_start(const std::string& line, std::string& name) {
  const preca one = parse_text(line.data(), static_cast<uint32_t>(line.size()), 0, '=', true);
  if (one.empty()) return false;
  const std::string key = vfs_trim(vfs_lower(one[0].key));
  if (!key.starts_with(begin_mark)) return false;
  name = key.substr(begin_mark.size());
  // Drops the closing bracket: "##begin_graphics(Main)" leaves "main)" and then "main", in lower
  // case because the key was. The test is needed because pop_back on an empty string is undefined.
  if (!name.empty()) name.pop_back();
  return true;
}

// The file's lines without their LF or CR LF.
std::vector<std::string> split_lines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      // Only a CR right before the LF belongs to the line ending; one elsewhere stays in the line.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      // A moved-from string has no defined content, so it is emptied before the next line is
      // gathered.
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  // A last line without a line ending still counts, while a file that ends in LF gains no extra
  // empty line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

void LoadSetup() {
  kv_guard_void(tag, "LoadSetup", [] {
    const std::string path(main_config_path);
    std::vector<uint8_t> bytes;
    if (!vfs_exists(path) || !file_read_bytes(path, file_bytes_all, bytes)) return;
    std::string settings;  // setting lines since the last block
    grcfgrec* block = nullptr;
    std::string collected;
    for (const std::string& line : split_lines(bytes)) {
      std::string name;
      // Asked only outside a block, so a begin mark inside a block is plain data and blocks do not
      // nest.
      if (block == nullptr && block_start(line, name)) {
        apply_settings(settings);
        settings.clear();
        // The pointer stays good while the block is open, because no other block is added until it
        // is closed.
        block = &sysrec.graphics_blocks.emplace_back();
        kv_assign(block->name, name);
        collected.clear();
      } else if (block == nullptr) {
        // The LF that split_lines removed is put back so that the parser sees separate lines
        // again.
        settings += line + "\n";
      } else if (line.starts_with(end_mark)) {
        // The end mark must start the line in exactly this letter case, unlike the begin mark,
        // which is matched after trimming and lower-casing. The block gets its data only here.
        block->data = std::move(collected);
        block->length = static_cast<int32_t>(block->data.size());
        block = nullptr;
        collected.clear();
      } else {
        // Each line is stored with CR LF, whichever ending it had: the lines "ab" and "c" give 7
        // bytes.
        collected += line + "\r\n";
      }
    }
    // Takes the settings after the last block, or all of them when the file has no block.
    apply_settings(settings);
  });
}

void SaveSetup() {
  kv_guard_void(tag, "SaveSetup", [] {
    // Headings such as "Dirs:" and the blank lines are for the reader of the file; apply_setting
    // knows no such key.
    std::vector<std::string> lines = {
        "Dirs:",
        "Maps=" + kv_text(sysrec.maps_folder),
        "Lingvo=" + kv_text(sysrec.language_folder),
        "Save=" + kv_text(sysrec.save_folder),
        "korvansaves=" + kv_text(sysrec.first_game_save_folder),
        "Units=" + kv_text(sysrec.unit_sets_folder),
        "Base=" + kv_text(sysrec.base_folder),
        "",
        "Net:",
        "game_server=" + kv_text(sysrec.game_server),
        "",
        "Debug:",
        "Dbg-realtime=" + int_to_str(sysrec.realtime_debug ? 1 : 0),
        "defsavecomp=" + int_to_str(sysrec.save_compression) +
            "      //0-None (huge file), 1-LZW (smallest), 2-RLE (broken/useless), 3-LZW/B64 (default)",
        "",
        "Etc:",
        "runcnt=" + int_to_str(sysrec.run_counter),
        "PlayerFilter=" + kv_text(sysrec.player_filter),
        std::string(autosave_key) + "=" + int_to_str(sysrec.autosave ? 1 : 0) +
            std::string("    //(1-вкл/0-выкл) (Autosave (1-on/0-off))"_cp),
        "Language=" + kv_text(sysrec.language),
        "",
    };
    for (const grcfgrec& b : sysrec.graphics_blocks) {
      lines.push_back(std::string(begin_mark) + kv_text(b.name) + ")");
      // The data ends in CR LF already: its last line ending is the writer's.
      std::string data = b.data;
      if (data.ends_with("\r\n")) data.resize(data.size() - 2);
      // Tests the block's own data, not the shortened copy. A block of one blank line holds just
      // CR LF and must still write that line, while a block without data writes none.
      if (!b.data.empty()) lines.push_back(data);
      lines.push_back(std::string(end_mark));
    }
    save_cfg_file(tag, std::string(main_config_path), lines);
  });
}
