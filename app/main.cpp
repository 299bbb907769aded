#include <cstdio>

#include "platform/platform.h"

int main() {
  std::printf("Korvan Ormis: program folder %s\n", plat_exe_dir().c_str());
  return 0;
}
