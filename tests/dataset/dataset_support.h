// Reading the generated data set in the tests: files of the program folder,
// parsed as the loaders parse them.
#pragma once

#include <string>
#include <vector>

#include "foundation/text/kv_parser.h"

// The data folder the build wrote, ending in '/'.
std::string data_dir();

// The file parsed with parse_text (separator "=", brace comments on).
preca parsed(const std::string& path, bool keep_blanks);

// The value of the first record with the key (keys trimmed), or "" .
std::string value_of(const preca& records, const std::string& key);

// The names of the files in a folder with the extension, sorted.
std::vector<std::string> files_with(const std::string& dir, const std::string& extension);

// The integers of a value split at blanks and TABs.
std::vector<int> numbers_of(const std::string& value);
