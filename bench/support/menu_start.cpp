// The program from its start to its first main-menu frame on the screen, as
// startup_bench runs it in a process of its own. Arguments: the program
// folder (a copy of the sets), width, height. The main loop's wait of one
// frame period before its first frame is left out.
#include <cstdlib>

#include "bench/support/program_start.h"
#include "frontend/platform/display/display.h"
#include "frontend/platform/spine/frame_callback.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  start_program_in(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
  DrainEvents();
  FrameCallback(0.001, 0.001);
  std::_Exit(0);
}
