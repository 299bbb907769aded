/*
 * Builds a save's file name by refusing the empty and dot names, cutting to the limit and
 * replacing bytes outside a fixed set.
 */
#include "foundation/text/save_names.h"

namespace {

bool kept_in_save_name(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == ' ' || c == '-' || c == '_') return true;
  return c >= 0xC0 || c == 0xA8 || c == 0xB8;  // А..я, Ё, ё
}

}  // namespace

std::string sanitize_save_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return {};
  std::string out(name.substr(0, save_name_max));
  // Bytes are replaced one for one: "a/b.c" becomes "a_b_c".
  for (char& c : out)
    if (!kept_in_save_name(static_cast<unsigned char>(c))) c = '_';
  return out;
}
