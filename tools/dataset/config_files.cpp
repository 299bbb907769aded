/*
 * Copies the rules table into the data folder and splits the three-column language table into one
 * key=text file per language. A row is split, counted, checked for a repeated key and for texts
 * that would be misread, and only then added to three lists that grow in step. Writing waits until
 * the whole table has passed, so a bad row throws before either language file is touched.
 */
#include "tools/dataset/config_files.h"

#include <algorithm>
#include <stdexcept>

#include "tools/dataset/output_files.h"
#include "tools/dataset/source_blocks.h"

namespace {

// A row with n bars gives n + 1 parts. "a | b |" ends in an empty third part, so it passes the
// count of three and is then refused by check_text.
std::vector<std::string> split_bars(const std::string& row) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t bar; (bar = row.find('|', from)) != std::string::npos; from = bar + 1)
    parts.push_back(trimmed_text(row.substr(from, bar - from)));
  parts.push_back(trimmed_text(row.substr(from)));
  return parts;
}

void check_text(const std::string& key, const std::string& text) {
  if (text.empty() || text.size() > 64 || key.size() > 64 ||
      text.find_first_of(";{}") != std::string::npos || text.find("//") != std::string::npos)
    throw std::runtime_error("lang.txt: the text of " + key + " would be misread: " + text);
}

}  // namespace

void write_rules_file(const std::string& source, const std::string& data_dir) {
  write_lines(data_dir + "/rules.cfg", read_source_lines(source));
}

std::vector<std::string> write_language_files(const std::string& source, const std::string& data_dir) {
  std::vector<std::string> keys, eng, rus;
  for (const std::string& row : read_source_lines(source)) {
    if (trimmed_text(row).empty()) continue;
    std::vector<std::string> parts = split_bars(row);
    if (parts.size() != 3) throw std::runtime_error("lang.txt: expected key | eng | rus: " + row);
    if (std::find(keys.begin(), keys.end(), parts[0]) != keys.end())
      throw std::runtime_error("lang.txt: key twice: " + parts[0]);
    check_text(parts[0], parts[1]);
    check_text(parts[0], parts[2]);
    keys.push_back(parts[0]);
    eng.push_back(parts[0] + "=" + parts[1]);
    rus.push_back(parts[0] + "=" + parts[2]);
  }
  write_lines(data_dir + "/lng/eng.lng", eng);
  write_lines(data_dir + "/lng/rus.lng", rus);
  return keys;
}
