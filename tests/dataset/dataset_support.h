// Reading the generated data set in the tests: files of the program folder,
// parsed as the loaders parse them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/text/kv_parser.h"
#include "support/test_support.h"

// The real core started (InitCore) on a copy of the data set in a scratch
// program folder, the random source seeded with 1 and the automatic save
// off; stop gives the program folder back.
struct core_on_copy {
  temp_dir dir;
  std::string saved_prog_dir;
  void start();
  void stop();
};

// The data folder the build wrote, ending in '/'.
std::string data_dir();

// The file parsed with parse_text (separator "=", brace comments on).
preca parsed(const std::string& path, bool keep_blanks);

// s without blanks and TABs at both ends.
std::string trimmed(const std::string& s);

// The value of the first record with the key (keys trimmed), or "" .
std::string value_of(const preca& records, const std::string& key);

// The names of the files in a folder with the extension, sorted.
std::vector<std::string> files_with(const std::string& dir, const std::string& extension);

// The integers of a value split at blanks and TABs.
std::vector<int> numbers_of(const std::string& value);

// Every type name a rule creates or tests by name, and every type of the
// first game's unit table that its saved games convert to.
extern const char* const required_type_names[76];

// The translation keys of the core's source: literals passed to Translate,
// the hyphenated keys of its menu and message tables, and the literals of an
// array that Translate is applied to by index.
std::set<std::string> core_translation_keys();
