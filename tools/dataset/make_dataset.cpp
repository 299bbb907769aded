// Writes the default data set into a program folder:
//   make_dataset <dataset source folder> <program folder>
// from the readable tables of the source folder: data/rules.cfg, the unit set
// data/unitset/original/ (uniset.cfg, clans.cfg, units/*.cfg), the maps of
// data/maps/, data/lng/eng.lng and rus.lng, and the empty data/save/.
// Deterministic: the same sources give the same bytes. Exit code 0 on
// success; 1 with the reason on standard error otherwise.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/dataset/config_files.h"
#include "tools/dataset/map_files.h"
#include "tools/dataset/source_blocks.h"
#include "tools/dataset/unit_set_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_dataset <dataset folder> <program folder>\n");
    return 1;
  }
  const std::string source = argv[1];
  const std::string data = std::string(argv[2]) + "/data";
  try {
    std::filesystem::create_directories(data + "/save");
    write_rules_file(source + "/rules.cfg", data);
    write_language_files(source + "/lang.txt", data);
    const std::string set_dir = data + "/unitset/original";
    const auto types = write_unit_files(read_source_blocks(source + "/units.txt"), set_dir);
    write_clan_file(read_source_blocks(source + "/clans.txt"), types, set_dir);
    for (const source_block& map : read_source_blocks(source + "/maps.txt")) write_map(map, data + "/maps");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_dataset: %s\n", e.what());
    return 1;
  }
  return 0;
}
