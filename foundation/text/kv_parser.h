// The one parser of the system's text files: lines of key, separator, value.
// It never fails on content: what it does not understand stays text in a
// record or is skipped. Lines starting "//" or ";" are comments; with brace
// comments on, text between "{" and "}" is a comment, which may span lines.
// Lines are cut into pieces of at most 250 characters. Keys keep their case.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One data line. The field order is a layout the front end reads in place:
// the tuples come as 2, 4, 5, 3 reals.
struct parserectyp {
  std::string key;    // before the separator, without TABs, brace comments and (unless kept) blanks
  std::string value;  // after it up to a line comment, without leading blanks and TABs
  std::string line;   // the line as read, without CR and LF
  int32_t int_value = 0;
  bool bool_value = false;  // int_value > 0
  double real_value = 0;
  std::array<double, 2> real2{};
  std::array<double, 4> real4{};
  std::array<double, 5> real5{};
  std::array<double, 3> real3{};
};

// The records in the order of their lines.
using preca = std::vector<parserectyp>;

constexpr size_t parse_line_limit = 250;

// Parses exactly length bytes of single-byte text (buffer is not read when
// length is 0). keep_blanks non-zero keeps blanks inside keys and values;
// separator is the key/value separator (callers pass '='). The caller owns the
// result; an exception (out of memory) releases the partial list and passes on.
preca parse_text(const void* buffer, uint32_t length, int32_t keep_blanks, char separator, bool brace_comments);
