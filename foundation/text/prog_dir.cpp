/*
 * Sets the program folder during static initialization, so initializers of other globals must not
 * rely on it.
 */
#include "foundation/text/prog_dir.h"

#include "platform/platform.h"

std::string prog_dir = plat_exe_dir();
