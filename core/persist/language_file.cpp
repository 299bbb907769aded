/*
 * Replaces sysrec's language table and flags in one guarded step: the language name becomes a
 * path, the parsed pairs fill the emptied table, the flags follow from the name, and the sort
 * comes last.
 */
#include "core/persist/language_file.h"

#include <string>

#include "core/model/core_log.h"
#include "core/model/guard.h"
#include "core/model/system_record.h"
#include "core/persist/data_paths.h"
#include "foundation/text/cp1251.h"
#include "foundation/text/key_sort.h"
#include "foundation/vfs/parse_file.h"
#include "foundation/vfs/vfs_paths.h"

void SortLang(int32_t lo, int32_t hi) {
  sort_by_key(sysrec.language_table, lo, hi, [](const auto& e) { return kv_view(e.key); });
}

void Loadlang() {
  kv_guard_void("LoadSav", "Loadlang", [] {
    WriteLog("KVRInit", "Загрузка языкого блока"_cp);
    const std::string language = kv_text(sysrec.language);
    // The name becomes part of a path, so it is checked first. A refused name gives an empty path
    // and takes the same early return as a missing file, before anything in sysrec changes.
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
    // Gives 1 for "rus", 2 for "eng" and 0 for another language, whose table is loaded all the
    // same.
    sysrec.language_code = sysrec.russian + 2 * sysrec.english;
    sysrec.language_code_copy = sysrec.language_code;
    // Both bounds are inclusive, hence size - 1; an empty table would give 0..-1.
    if (!table.empty()) SortLang(0, static_cast<int32_t>(table.size()) - 1);
  });
}
