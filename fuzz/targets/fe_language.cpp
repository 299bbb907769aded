// The front end's language file: the table read and sorted, and every key
// looked up again (each must find a text stored under it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/platform/services/language.h"
#include "frontend/platform/services/settings.h"
#include "fuzz/support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_fresh_records();
  DefaultSetup();
  grpcfg.language = "fz";
  fuzz_put("kvmedia/lng/fz.lng", data, size);
  lang_table.clear();
  VKE_Loadlang();
  std::set<std::pair<std::string, std::string>> entries;
  for (const langtyp& e : lang_table) entries.emplace(kv_text(e.key), kv_text(e.text));
  for (const auto& e : entries)
    if (!entries.count({e.first, LangStr(e.first)})) std::abort();
  return 0;
}
