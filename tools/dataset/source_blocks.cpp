/*
 * Parses the block-structured text sources in one pass, turning lines into blocks of key and value
 * pairs, and offers lookups that scan a block from its first line. Values stay text until
 * block_numbers parses them. Keys may repeat: block_value takes the first match, block_values
 * collects them in order. Errors in a source line carry the path and the line number.
 */
#include "tools/dataset/source_blocks.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/text/cp1251.h"

namespace {

[[noreturn]] void fail(const std::string& path, int line, const std::string& what) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

std::string trimmed_text(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<std::string> read_source_lines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<std::string> lines;
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    // The file is opened in binary, so the CR of a CR LF ending is still there and has to be
    // dropped.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Only a # in the first column drops the line here; skipped lines still count in n, so
    // messages keep the file's own numbering.
    if (!raw.empty() && raw[0] == '#') continue;
    std::string text;
    if (!utf8_to_cp1251(raw, text)) fail(path, n, "not UTF-8 or outside CP1251");
    lines.push_back(text);
  }
  return lines;
}

std::vector<source_block> read_source_blocks(const std::string& path) {
  std::vector<source_block> blocks;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::string raw;
  for (int n = 1; std::getline(in, raw); ++n) {
    std::string line = trimmed_text(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      blocks.push_back({line.substr(1, line.size() - 2), {}});
      continue;
    }
    // The first = splits the line, so a value may itself contain further ones.
    size_t eq = line.find('=');
    if (blocks.empty() || eq == std::string::npos) fail(path, n, "expected [block] or key = value");
    std::string key, value;
    if (!utf8_to_cp1251(trimmed_text(line.substr(0, eq)), key) ||
        !utf8_to_cp1251(trimmed_text(line.substr(eq + 1)), value))
      fail(path, n, "not UTF-8 or outside CP1251");
    blocks.back().lines.emplace_back(key, value);
  }
  return blocks;
}

std::string block_value(const source_block& b, const std::string& key, const std::string& fallback) {
  for (const auto& [k, v] : b.lines)
    if (k == key) return v;
  return fallback;
}

std::vector<std::string> block_values(const source_block& b, const std::string& key) {
  std::vector<std::string> values;
  for (const auto& [k, v] : b.lines)
    if (k == key) values.push_back(v);
  return values;
}

std::vector<int> block_numbers(const source_block& b, const std::string& key, int count) {
  const std::string text = block_value(b, key);
  // A key present with an empty value counts as missing here.
  if (text.empty() && count > 0) return std::vector<int>(count, 0);
  std::istringstream in(text);
  std::vector<int> numbers;
  std::string piece;
  while (in >> piece) {
    size_t used = 0;
    int v = 0;
    try {
      v = std::stoi(piece, &used);
    } catch (const std::exception&) {
      // stoi throws for no digits and for overflow alike; used = 0 then never matches the
      // non-empty piece. A partial read such as 12x fails the same test with 2 of 3 characters
      // used.
      used = 0;
    }
    if (used != piece.size()) throw std::runtime_error("[" + b.name + "] " + key + ": not a number: " + piece);
    numbers.push_back(v);
  }
  if (count >= 0 && static_cast<int>(numbers.size()) != count)
    throw std::runtime_error("[" + b.name + "] " + key + ": expected " + std::to_string(count) + " numbers");
  return numbers;
}
