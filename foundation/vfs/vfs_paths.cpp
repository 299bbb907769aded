/*
 * Works on path text alone, without asking a mount or device. The parent and base name functions
 * share the same special cases and drop one final '/' in the same way, so both cut a path at the
 * same place.
 */
#include "foundation/vfs/vfs_paths.h"

constexpr size_t base_name_max = 100000;

std::string vfs_lower(std::string_view s) {
  std::string out(s);
  // Only A to Z change, whatever the locale, so the bytes of UTF-8 names outside ASCII stay as
  // they are.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string vfs_trim(std::string_view s) {
  // Control bytes count as blank too. The cast keeps bytes from 128 up from being negative and
  // trimmed.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

static bool has_no_parent(std::string_view p) { return p.empty() || p == "/" || p == "//"; }

// The path without one trailing '/'.
static std::string_view strip_slash(std::string_view p) {
  if (!p.empty() && p.back() == '/') p.remove_suffix(1);
  return p;
}

std::string vfs_parent_dir(std::string_view path) {
  if (has_no_parent(path)) return {};
  std::string_view p = strip_slash(path);
  // "/a/b/" becomes "/a/b" and gives "/a/".
  size_t at = p.rfind('/');
  return at == std::string_view::npos ? std::string() : std::string(p.substr(0, at + 1));
}

std::string vfs_base_name(std::string_view path) {
  if (has_no_parent(path)) return {};
  std::string_view p = strip_slash(path);
  size_t at = p.rfind('/');
  if (at == std::string_view::npos) return {};
  return std::string(p.substr(at + 1, base_name_max));
}

bool vfs_mask_match(std::string_view mask, std::string_view name) {
  // A final '*' is tested first and only one star is special, so "*" matches every name but "*a*"
  // only names that begin with "*a".
  if (!mask.empty() && mask.back() == '*') return name.starts_with(mask.substr(0, mask.size() - 1));
  if (!mask.empty() && mask.front() == '*') return name.ends_with(mask.substr(1));
  return name == mask;
}
