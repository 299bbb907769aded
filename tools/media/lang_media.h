// The front end's language files lng/eng.lng and lng/rus.lng: every key the
// front end looks up, with its English and Russian text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct lang_entry {
  std::string_view key;
  std::string_view eng;
  std::string_view rus;  // Windows-1251
};

const std::vector<lang_entry>& front_end_texts();
// The file text of one language ("eng" or "rus"), Windows-1251 lines key=text.
std::string language_file(std::string_view language);
