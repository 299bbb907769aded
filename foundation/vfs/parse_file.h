// Key and value text files read through the virtual file system.
#pragma once

#include <string>

#include "foundation/text/kv_parser.h"

// Parses the whole file at a virtual path with parse_text and the same flags.
// A file that cannot be opened, or is empty, gives an empty list. The file is
// read by file_read_bytes: only the bytes actually delivered are parsed, and
// a device's exception passes on with the file closed.
preca parse_file(const std::string& path, int32_t keep_blanks, char separator, bool brace_comments);
