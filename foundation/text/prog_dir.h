// The folder of the program's own file, ending in '/'; "." when it cannot be
// had. Set before any core code runs; core start-up mounts it as the
// runtime folder and keeps the log there.
#pragma once

#include <string>

extern std::string prog_dir;
