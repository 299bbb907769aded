// The readable source tables of the data set (dataset/*.txt): blocks opened
// by a "[name]" line and holding "key = value" lines; "#" starts a comment
// line. Sources are UTF-8; every text read here is handed out in CP1251.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct source_block {
  std::string name;
  std::vector<std::pair<std::string, std::string>> lines;  // key, value in file order
};

// s without blanks, TABs and CRs at both ends.
std::string trimmed_text(const std::string& s);

// The blocks of a source file. Throws std::runtime_error naming the file and
// line on a line outside a block, a line without "=", or a text that is not
// UTF-8 or has a character outside CP1251.
std::vector<source_block> read_source_blocks(const std::string& path);

// The lines of a file converted to CP1251, comment lines ("#") dropped.
// Throws like read_source_blocks.
std::vector<std::string> read_source_lines(const std::string& path);

// The value of the first line with the key, or fallback.
std::string block_value(const source_block& b, const std::string& key,
                        const std::string& fallback = "");

// Every value of the lines with the key, in order.
std::vector<std::string> block_values(const source_block& b, const std::string& key);

// The value split at blanks into integers; count zeros when the key is
// missing. Throws when a piece is no integer or the count differs from count
// (count < 0: any count).
std::vector<int> block_numbers(const source_block& b, const std::string& key, int count);
