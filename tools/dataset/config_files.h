// The rules file and the two language files of the data set.
#pragma once

#include <string>
#include <vector>

// data/rules.cfg from dataset/rules.cfg (converted to CP1251, CR LF).
void write_rules_file(const std::string& source, const std::string& data_dir);

// data/lng/eng.lng and rus.lng from the "key | eng | rus" rows of
// dataset/lang.txt; returns the keys. Throws on a duplicate key or a text the
// language loader would cut or misread (over 64 characters, ";", "//",
// braces).
std::vector<std::string> write_language_files(const std::string& source, const std::string& data_dir);
