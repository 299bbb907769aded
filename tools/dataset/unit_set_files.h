// The unit set "original": uniset.cfg, one units/<name>.cfg per type of
// dataset/units.txt, and clans.cfg from dataset/clans.txt.
#pragma once

#include <string>
#include <vector>

#include "tools/dataset/source_blocks.h"

// Writes uniset.cfg and the unit files below set_dir; returns the type names.
// Throws std::runtime_error on a malformed block (unknown flag, wrong count
// of numbers, a description line the unit-set loader would misread).
std::vector<std::string> write_unit_files(const std::vector<source_block>& units,
                                          const std::string& set_dir);

// Writes set_dir/clans.cfg. Throws on a bonus naming a type not in types or
// an item the clan loader would misread.
void write_clan_file(const std::vector<source_block>& clans, const std::vector<std::string>& types,
                     const std::string& set_dir);
