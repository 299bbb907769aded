#include "dataset_support.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/test_support.h"

std::string data_dir() { return KO_DATA_DIR "/"; }

preca parsed(const std::string& path, bool keep_blanks) {
  const std::string bytes = read_host_file(path);
  return parse_text(bytes.data(), static_cast<uint32_t>(bytes.size()), keep_blanks ? 1 : 0, '=', true);
}

namespace {
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
}  // namespace

std::string value_of(const preca& records, const std::string& key) {
  for (const parserectyp& r : records)
    if (trimmed(r.key) == key) return r.value;
  return "";
}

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
  for (int n; in >> n;) v.push_back(n);
  return v;
}
