/*
 * Loads the chosen language file into lang_table and translates keys by binary search.
 * VKE_Loadlang must leave the table sorted, since LangStr relies on that order. A key without an
 * entry comes back unchanged, so callers get a text even with no file loaded.
 */
#include "frontend/platform/services/language.h"

#include <string_view>

#include "foundation/text/cp1251.h"
#include "foundation/text/key_sort.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs.h"
#include "foundation/vfs/vfs_paths.h"
#include "frontend/platform/services/settings.h"
#include "frontend/platform/services/shell.h"

std::vector<langtyp> lang_table;

namespace {

std::string_view key_at(int32_t i) { return kv_view(lang_table[i].key); }

// The file of the language setting; empty when a name would leave its folder.
std::string language_path() {
  const std::string language = vfs_trim(grpcfg.language);
  // Both parts are checked before the path is built. The empty result makes VKE_Loadlang return
  // early.
  if (!setting_name_stays_inside(path_lingvo) || !setting_name_stays_inside(language)) {
    Trace(tag_vke, "Language \"" + language + "\" in \"" + path_lingvo + "\" refused: it would leave its folder");
    return {};
  }
  return "/kvrruntime/" + path_lingvo + "/" + language + ".lng";
}

}  // namespace

// Both bounds are inclusive, hence size - 1 at the call, which is skipped for an empty table.
void SortLangTable(int32_t lo, int32_t hi) {
  sort_by_key(lang_table, lo, hi, [](const langtyp& e) { return kv_view(e.key); });
}

void VKE_Loadlang() {
  fe_guard_void(tag_loadsav, "Loadlang", [] {
    Trace(tag_vke, std::string("Загрузка языкого блока"_cp));
    const std::string path = language_path();
    // Leaving before the clear keeps the previously loaded texts when the new file is absent.
    if (path.empty() || !vfs_exists(path)) return;
    lang_table.clear();
    for (const parserectyp& r : parse_file(path, 1, '=', true)) lang_table.push_back({kv_str(r.key), kv_str(r.value)});
    if (!lang_table.empty()) SortLangTable(0, static_cast<int32_t>(lang_table.size()) - 1);
  });
}

std::string LangStr(const std::string& key) {
  if (lang_table.empty()) return key;
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(lang_table.size()) - 1;
  int32_t mid = hi / 2;
  const auto found = [&](int32_t i) { return key_at(i) == key; };
  for (;;) {
    if (found(mid)) return kv_text(lang_table[mid].text);
    if (lo == hi) return key;
    // The bounds move to mid itself, so with two entries left mid would stay at lo forever; both
    // are tested directly instead. With five entries and a key beyond index 3, mid goes 2, 3, and
    // then 3 and 4 are tested here.
    if (hi - lo == 1) {
      if (found(lo)) return kv_text(lang_table[lo].text);
      if (found(hi)) return kv_text(lang_table[hi].text);
      return key;
    }
    if (std::string_view(key) < key_at(mid)) hi = mid;
    else lo = mid;
    mid = lo + (hi - lo) / 2;
  }
}
