#include "core/persist/language_file.h"

#include <string>
#include <utility>

#include "core/model/core_log.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/persist/data_paths.h"
#include "foundation/text/cp1251.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs_paths.h"

namespace {

std::string_view key_at(int32_t i) { return kv_view(sysrec.language_table[i].key); }

}  // namespace

void SortLang(int32_t lo, int32_t hi) {
  auto& table = sysrec.language_table;
  int32_t i = lo;
  do {
    // The pivot is copied: the swaps below move the entry it came from.
    const std::string pivot(key_at((lo + hi) / 2));
    i = lo;
    int32_t j = hi;
    do {
      while (key_at(i) < pivot) ++i;
      while (key_at(j) > pivot) --j;
      if (i <= j) {
        std::swap(table[i], table[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (lo < j) SortLang(lo, j);
    lo = i;
  } while (i < hi);
}

void Loadlang() {
  kv_guard_void("LoadSav", "Loadlang", [] {
    WriteLog("KVRInit", "Загрузка языкого блока"_cp);
    const std::string language = kv_text(sysrec.language);
    const std::string path = safe_path_name(language, "LoadLang", "language")
                                 ? find_data_file(kv_text(sysrec.language_folder) + "/" + language + ".lng")
                                 : std::string();
    if (path.empty()) {
      WriteLog("LoadLang", "Language " + language + " not found");
      return;
    }
    auto& table = sysrec.language_table;
    table.clear();
    for (const parserectyp& r : parse_file(path, 1, '=', true)) table.push_back({kv_str(r.key), kv_str(r.value)});
    const std::string lower = vfs_lower(language);
    sysrec.russian = lower == "rus";
    sysrec.english = lower == "eng";
    sysrec.language_code = sysrec.russian + 2 * sysrec.english;
    sysrec.language_code_copy = sysrec.language_code;
    if (!table.empty()) SortLang(0, static_cast<int32_t>(table.size()) - 1);
  });
}
