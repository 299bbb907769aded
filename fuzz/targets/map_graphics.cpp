// A map's list entry and graphics as the front end reads them: its
// description, tile words, tile strip, minimap and text, parts of one input,
// put beside one map of the default data set; the map list is built with
// every minimap, then the map is loaded by name (the description names the
// other files: see the corpus).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/model/game_records.h"
#include "core/model/system_record.h"
#include "core/persist/map_list.h"
#include "frontend/graphics/map_graphics.h"
#include "frontend/platform/spine/asset_startup.h"
#include "frontend/platform/services/core_records.h"
#include "frontend/platform/services/settings.h"
#include "fuzz/support/fuzz_data_set.h"
#include "fuzz/support/fuzz_files.h"

// The sets load before the first input, outside its time limit. Of the data
// set's maps one stays beside the input's: the list reads every minimap
// again for each input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_media_set_ready();
  const std::string maps = fuzz_folder() + "data/maps/";
  for (const auto& e : std::filesystem::directory_iterator(maps))
    if (e.path().filename().string().rfind("verdane", 0) != 0) fuzz_remove("data/maps/" + e.path().filename().string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* const names[] = {"fz.cfg", "fz.map", "fz.blk", "fz.bmp", "fz.txt"};
  // The sets are read only once; the maps folder holds this input's files
  // beside the data set's.
  for (const char* name : names) fuzz_remove(std::string("data/maps/") + name);
  fuzz_fresh_game();
  DefaultSetup();
  pgame = &game;
  psysrec = &sysrec;
  const std::vector<std::string> parts = fuzz_parts(data, size, 5);
  for (size_t i = 0; i < parts.size(); ++i) fuzz_put(std::string("data/maps/") + names[i], parts[i]);
  GetMaps();
  VKE_GetMaps();
  VKE_LoadMapByName("fz");
  free_map_graphics();
  free_map_list_pictures();
  return 0;
}
