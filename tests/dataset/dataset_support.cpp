/*
 * Gives the data-set tests a real core to run and plain readers for the files they check.
 * core_on_copy points the global prog_dir at a scratch copy before the core starts and puts it
 * back on stop, so start and stop must be paired. The readers turn files into records, names and
 * numbers, while the translation keys are gathered by searching the core's source text with
 * patterns rather than by running it.
 */
#include "dataset_support.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/core_hooks.h"
#include "core/persist/core_startup.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/prog_dir.h"
#include "foundation/text/random.h"
#include "support/test_support.h"

std::string data_dir() { return KO_DATA_DIR "/"; }

void core_on_copy::start() {
  // The names are appended straight to dir.path, so that path has to end in a separator.
  std::filesystem::copy(data_dir(), dir.path + "data", std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(dir.path + "data/save");
  saved_prog_dir = prog_dir;
  prog_dir = dir.path;
  install_core_hooks();
  gametyp* g = nullptr;
  menusrec* m = nullptr;
  kv_sysrec* s = nullptr;
  InitCore(g, m, s);
  // Seeding after InitCore makes the sequence begin at the same point, whatever start-up may have
  // drawn.
  random_seed(1);
  sysrec.autosave = 0;
}

void core_on_copy::stop() {
  // The file systems are released while prog_dir still names the scratch folder they were started
  // from.
  UnmountFileSystems();
  prog_dir = saved_prog_dir;
}

preca parsed(const std::string& path, bool keep_blanks) {
  const std::string bytes = read_host_file(path);
  return parse_text(bytes.data(), static_cast<uint32_t>(bytes.size()), keep_blanks ? 1 : 0, '=', true);
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  // Blank input must leave here, since substr would throw on npos.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The first match wins if a key is repeated. The value comes back untrimmed, and a missing key
// looks the same as an empty value.
std::string value_of(const preca& records, const std::string& key) {
  for (const parserectyp& r : records)
    if (trimmed(r.key) == key) return r.value;
  return "";
}

// The extension includes its dot, as path::extension returns it. A missing folder gives an empty
// list, and sorting is needed because directory iteration has no fixed order.
std::vector<std::string> files_with(const std::string& dir, const std::string& extension) {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(dir)) return names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == extension) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<int> numbers_of(const std::string& value) {
  std::istringstream in(value);
  std::vector<int> v;
  // Reading stops at the first token that is not a number: "3 4 x 5" gives 3 and 4.
  for (int n; in >> n;) v.push_back(n);
  return v;
}

const char* const required_type_names[76] = {
    "constructor", "engineer",  "surveyor",   "mining",    "powergen",  "radar",     "bigplate",
    "smlplate",    "plat",      "smlrope",    "smlcone",   "bigrope",   "bigcone",   "smlrubble",
    "bigrubble",   "landmine",  "seamine",    "bridge",    "utilhit",   "gref",      "powerpl",
    "barrak",      "matstore",  "fuelstore",  "goldstore", "store",     "hang",      "dock",
    "conn",        "road",      "landpad",    "shipyard",  "lightplant", "hvplant",  "airplant",
    "habitat",     "research",  "ecosphere",  "pehplant",  "turret",    "zenit",     "arturret",
    "misturret",   "conblock",  "scout",      "tank",      "asgun",     "rocket",    "crawler",
    "aagunm",      "miner",     "scanner",    "truck",     "gtruck",    "dozer",     "repair",
    "fueltruck",   "pcan",      "infil",      "infantry",  "escort",    "corvette",  "gunboat",
    "sub",         "seatrans",  "rokcr",      "seaminelay", "seacargo", "inter",     "bomber",
    "airtrans",    "awac",      "juger",      "alntank",   "alnasgun",  "alnplane"};


namespace {

// Inserts the first capture group of every match, so each pattern passed in needs one.
void add_matches(std::set<std::string>& keys, const std::string& text, const std::regex& pattern) {
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) keys.insert((*it)[1]);
}

// The literals of "NAME[] = { ... }" for every Translate(NAME[...]).
void add_array_keys(std::set<std::string>& keys, const std::string& text) {
  static const std::regex indexed(R"re(Translate\(\s*([A-Za-z_]\w*)\s*\[)re");
  static const std::regex literal(R"re("([^"\\]*)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), indexed), end; it != end; ++it) {
    // For Translate(names[i]) this looks for "names[]" in the same file; an array declared
    // elsewhere or with a size is skipped.
    const size_t decl = text.find(std::string((*it)[1]) + "[]");
    if (decl == std::string::npos) continue;
    const size_t open = text.find('{', decl), close = text.find('}', open);
    if (open == std::string::npos || close == std::string::npos) continue;
    // The list ends at the first closing brace, so just the literals of a flat array are
    // collected.
    add_matches(keys, text.substr(open, close - open), literal);
  }
}

}  // namespace

std::set<std::string> core_translation_keys() {
  static const std::regex direct(R"re(Translate\(\s*"([^"\\]*)"(?:_cp)?\s*\))re");
  // The closing bracket must follow the literal, so a call that builds its argument from several
  // parts does not match.
  static const std::regex hyphenated(R"re("([a-z]+(?:-[a-z0-9#]+)+)")re");
  std::set<std::string> keys;
  for (const auto& e : std::filesystem::recursive_directory_iterator(KO_SOURCE_DIR "/core")) {
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = read_host_file(e.path().string());
    add_matches(keys, text, direct);
    add_matches(keys, text, hyphenated);
    add_array_keys(keys, text);
  }
  keys.erase("");
  // The Russian keys are written in UTF-8 and looked up in Windows-1251.
  std::set<std::string> encoded;
  for (const std::string& k : keys) {
    std::string cp;
    // A key that cannot be converted is kept in its UTF-8 form instead of being dropped.
    encoded.insert(utf8_to_cp1251(k, cp) ? cp : k);
  }
  return encoded;
}

