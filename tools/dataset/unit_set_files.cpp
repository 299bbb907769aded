/*
 * Turns parsed source blocks into the game's configuration lines and checks them on the way, so
 * that a table breaking these checks stops the run with an exception naming the block. Each unit
 * block becomes one file, and the collected type names come back to the caller. Clan blocks share
 * one file, and their bonuses are checked against a list of type names, so the units have to be
 * written first if that list is to come from them.
 */
#include "tools/dataset/unit_set_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "foundation/text/cp1251.h"
#include "tools/dataset/output_files.h"

namespace {

// Names of the type flags 0..31 as the source table writes them.
constexpr std::array<const char*, 32> flag_names = {
    "structure",     "on_plate",     "self_working", "attack_mode_only", "no_build_list",
    "stealthy",      "stealth_detector", "mine",     "small_object",     "no_block",
    "platform",      "bridge",       "road",         "network",          "bulldozer",
    "repairs",       "infiltrator",  "explosive",    "mine_layer",       "unused_19",
    "starts_at_once", "reloads",     "research",     "landing_pad",      "surveyor",
    "infiltrable",   "upgrader",     "purchasable",  "untargetable",     "submerged",
    "sonar",         "mine_detector"};

constexpr std::array<const char*, 12> bonus_attributes = {
    "speed", "hits", "armor", "attack", "shot", "fuel", "range", "scan", "cost", "ammo", "area", "prod"};

[[noreturn]] void fail(const source_block& b, const std::string& what) {
  throw std::runtime_error("[" + b.name + "] " + what);
}

std::string features(const source_block& b) {
  std::string bits(32, '0');
  std::istringstream in(block_value(b, "flags"));
  std::string name;
  while (in >> name) {
    auto it = std::find(flag_names.begin(), flag_names.end(), name);
    if (it == flag_names.end()) fail(b, "unknown flag " + name);
    // The position in flag_names is the character's position in the line: mine, at index 7, sets
    // the eighth character. Reordering the table would change the meaning of the files written.
    bits[static_cast<size_t>(it - flag_names.begin())] = '1';
  }
  return bits;
}

std::string numbers_line(const char* key, const source_block& b, const char* source, int count) {
  std::string line = key;
  line += '=';
  // A missing key yields count zeros, so an absent basics line is written as Basics=0 0 0 0 0 0.
  std::vector<int> v = block_numbers(b, source, count);
  for (size_t i = 0; i < v.size(); ++i) line += (i ? " " : "") + std::to_string(v[i]);
  return line;
}

// A description line the parser passes through whole: at least 2 characters,
// no comment start and no braces.
void check_description_line(const source_block& b, const std::string& line) {
  if (line.size() < 2 || line.rfind("//", 0) == 0 || line[0] == ';' ||
      line.find_first_of("{}") != std::string::npos || line.size() > 240)
    fail(b, "description line the loader would not keep: " + line);
}

void add_description(std::vector<std::string>& out, const source_block& b, const char* lang) {
  // Each line of the text is its own about- entry in the source; their order is kept, and a type
  // without one is refused.
  std::vector<std::string> lines = block_values(b, std::string("about-") + lang);
  if (lines.empty()) fail(b, std::string("no about-") + lang);
  out.push_back(std::string("##begin_description(") + lang + ")");
  for (const std::string& l : lines) {
    check_description_line(b, l);
    out.push_back(l);
  }
  out.push_back("##end_description");
}

std::vector<std::string> unit_file(const source_block& b) {
  const std::string rus = block_value(b, "rus");
  const std::string eng = block_value(b, "eng");
  // Lengths are bytes, which equal characters because read_source_blocks has converted the values
  // to CP1251.
  if (rus.empty() || eng.empty() || rus.size() > 64 || eng.size() > 64) fail(b, "needs eng and rus names of at most 64 characters");
  std::vector<std::string> out = {
      std::string("Тип"_cp) + "=" + b.name,
      std::string("Имя"_cp) + "=" + rus,
      std::string("Имя-"_cp) + "eng=" + eng,
      std::string("Имя-"_cp) + "rus=" + rus,
      numbers_line("Basics", b, "basics", 6),
      "Features=" + features(b),
      numbers_line("Parameters", b, "values", 16),
      numbers_line("Resources", b, "holds", 5),
      numbers_line("Needs", b, "needs", 6),
      numbers_line("Returns", b, "gives", 6),
      numbers_line("Store", b, "carries", 4)};
  add_description(out, b, "rus");
  add_description(out, b, "eng");
  return out;
}

bool is_type_name(const std::string& name) {
  // The name becomes part of a file path and a key in the clan file, so blanks, dots, slashes and
  // = are ruled out.
  return !name.empty() && name.size() <= 64 &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// One bonus item as the clan loader reads it: a sign, one or two digits, a
// blank after a single digit (the number field is three characters), then
// an attribute name.
void check_bonus_item(const source_block& b, const std::string& item) {
  size_t digits = 0;
  while (1 + digits < item.size() && std::isdigit(static_cast<unsigned char>(item[1 + digits]))) ++digits;
  bool sign = !item.empty() && (item[0] == '+' || item[0] == '-');
  // The size test comes before item[2] is read and also covers substr(3) below.
  if (!sign || digits < 1 || digits > 2 || item.size() < 4 || (digits == 1 && item[2] != ' '))
    fail(b, "bonus item the loader would misread: " + item);
  // "+5 speed" leaves "speed" at once; "+10 hits" leaves a leading blank that the erase removes.
  // An item with nothing but blanks after the number becomes empty and is refused as unknown.
  std::string name = item.substr(3);
  name.erase(0, name.find_first_not_of(' '));
  if (std::find(bonus_attributes.begin(), bonus_attributes.end(), name) == bonus_attributes.end())
    fail(b, "unknown bonus attribute: " + name);
}

void check_bonus(const source_block& b, const std::string& value) {
  size_t from = 0;
  while (true) {
    size_t comma = value.find(',', from);
    // Items are not trimmed: in "+5 speed, +5 hits" the second begins with a blank and is refused.
    // An empty value or a trailing comma gives an empty item, refused as well.
    check_bonus_item(b, value.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) return;
    from = comma + 1;
  }
}

// A clan text the loader keeps whole: at most 64 characters.
std::string short_text(const source_block& b, const char* key) {
  std::string text = block_value(b, key);
  if (text.empty() || text.size() > 64) fail(b, std::string(key) + " needs 1 to 64 characters");
  return text;
}

// Keys listed here are not bonuses. A new clan property must be added, or write_clan_file takes it
// for a unit type.
bool clan_field(const std::string& key) {
  return key == "name" || key == "eng" || key == "rus" || key == "flags";
}

}  // namespace

std::vector<std::string> write_unit_files(const std::vector<source_block>& units, const std::string& set_dir) {
  std::vector<std::string> names;
  for (const source_block& b : units) {
    if (!is_type_name(b.name)) fail(b, "type names are lower-case letters and digits");
    if (std::find(names.begin(), names.end(), b.name) != names.end()) fail(b, "defined twice");
    // Files are written one by one, so a fault in a later block leaves the earlier units' files in
    // place.
    write_lines(set_dir + "/units/" + b.name + ".cfg", unit_file(b));
    names.push_back(b.name);
  }
  write_lines(set_dir + "/uniset.cfg", {"// The default unit set: every type of its own units folder."});
  return names;
}

void write_clan_file(const std::vector<source_block>& clans, const std::vector<std::string>& types,
                     const std::string& set_dir) {
  std::vector<std::string> out;
  for (const source_block& b : clans) {
    if (b.name.size() != 1 || !std::isdigit(static_cast<unsigned char>(b.name[0]))) fail(b, "clan numbers are 0 to 9");
    out.push_back("[Clan " + b.name + "]");
    out.push_back("Name=" + short_text(b, "name"));
    out.push_back("Text=" + short_text(b, "eng"));
    out.push_back("Text-Rus=" + short_text(b, "rus"));
    out.push_back("Flags=" + std::to_string(block_numbers(b, "flags", 1)[0]));
    for (const auto& [key, value] : b.lines) {
      if (clan_field(key)) continue;
      if (std::find(types.begin(), types.end(), key) == types.end()) fail(b, "bonus for unknown type " + key);
      check_bonus(b, value);
      out.push_back(key + "=" + value);
    }
  }
  // Written only after every clan has passed, so a failed check leaves a previous clans.cfg as it
  // was.
  write_lines(set_dir + "/clans.cfg", out);
}
