#include "foundation/text/kv_parser.h"

#include "foundation/text/num_text.h"

namespace {

struct parse_options {
  bool keep_blanks;
  char separator;
  bool brace_comments;
};

// What the value scan learned beyond the text itself.
struct value_marks {
  int32_t tuple_separators = 0;
  bool real = false;
};

// The brace comment state of one line: open at its end, and whether the
// line's last character opened or closed a comment.
struct brace_state {
  bool open = false;
  bool toggled_at_end = false;
};

}  // namespace

// Reads one logical line from pos: up to an LF, the end of the data or 250
// stored characters. CR and LF are never stored.
static void read_line(const char* data, uint32_t length, uint32_t& pos, std::string& line) {
  line.clear();
  while (pos < length) {
    char c = data[pos++];
    if (c == '\n') break;
    if (c == '\r') continue;
    line += c;
    if (line.size() == parse_line_limit) break;
  }
}

static bool is_comment_line(const std::string& line) {
  return line.size() < 2 || (line[0] == '/' && line[1] == '/') || line[0] == ';';
}

// Closes an open brace comment at "}"; every other character inside is dropped.
static void in_comment(char c, bool last, brace_state& braces) {
  if (c != '}') return;
  braces.open = false;
  if (last) braces.toggled_at_end = true;
}

// The key up to the separator; returns the index after the separator, or the
// line's length when there is none.
static size_t scan_key(const std::string& line, const parse_options& opt, brace_state& braces, std::string& key) {
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (braces.open) {
      in_comment(c, i + 1 == line.size(), braces);
    } else if (c == '\t') {
      continue;  // never a separator
    } else if (c == ' ') {
      if (opt.keep_blanks) key += c;
    } else if (c == '{' && opt.brace_comments) {
      braces.open = true;
    } else if (c == opt.separator) {
      return i + 1;
    } else {
      key += c;
    }
  }
  return line.size();
}

static value_marks scan_value(const std::string& line, size_t from, const parse_options& opt, brace_state& braces,
                              std::string& value) {
  value_marks marks;
  for (size_t i = from; i < line.size(); ++i) {
    char c = line[i];
    bool last = i + 1 == line.size();
    bool at_start = value.empty();
    if (braces.open) {
      in_comment(c, last, braces);
    } else if ((c == '/' && !last && line[i + 1] == '/') || c == ';') {
      break;
    } else if (c == '\t' || c == ' ') {
      if (at_start || !opt.keep_blanks) continue;
      value += c;
      if (c == ' ') ++marks.tuple_separators;
    } else if (c == '{' && opt.brace_comments) {
      braces.open = true;
      if (last) braces.toggled_at_end = true;
    } else {
      value += c;
      if (c == ',') ++marks.tuple_separators;
      if (c == '.' || c == 'e') marks.real = true;
    }
  }
  return marks;
}

static bool starts_number(const std::string& value) {
  if (value.empty()) return false;
  char c = value[0];
  return c == '+' || c == '-' || (c >= '0' && c <= '9');
}

static void convert_value(parserectyp& rec, const value_marks& marks) {
  if (!starts_number(rec.value)) return;
  rec.int_value = str_to_int(rec.value);
  rec.real_value = marks.real ? str_to_real(rec.value) : rec.int_value;
  int32_t k = marks.tuple_separators;
  if (k >= 4) rec.real5 = parse_real5(rec.value);
  if (k >= 2) rec.real3 = parse_real3(rec.value);
  if (k >= 1) rec.real2 = parse_real2(rec.value);
  if (k >= 3) rec.real4 = parse_real4(rec.value);
  rec.bool_value = rec.int_value > 0;
}

// Appends the record of one logical line, if it yields one. open carries the
// brace comment state from line to line.
static void parse_line(const std::string& line, const parse_options& opt, bool& open, preca& out) {
  if (is_comment_line(line)) return;
  brace_state braces{open, false};
  parserectyp rec;
  size_t value_from = scan_key(line, opt, braces, rec.key);
  value_marks marks = scan_value(line, value_from, opt, braces, rec.value);
  open = braces.open;
  // A line whose last character closed a comment yields nothing; one whose
  // value ended by opening a comment keeps what came before the brace.
  if (braces.open != braces.toggled_at_end) return;
  rec.line = line;
  convert_value(rec, marks);
  out.push_back(std::move(rec));
}

preca parse_text(const void* buffer, uint32_t length, int32_t keep_blanks, char separator, bool brace_comments) {
  preca out;
  if (length == 0) return out;
  const char* data = static_cast<const char*>(buffer);
  parse_options opt{keep_blanks != 0, separator, brace_comments};
  bool open = false;
  uint32_t pos = 0;
  std::string line;
  line.reserve(parse_line_limit);
  while (pos < length) {
    read_line(data, length, pos, line);
    parse_line(line, opt, open, out);
  }
  return out;
}
