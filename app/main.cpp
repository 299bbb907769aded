// The program: the front end's entry starts the core on the data set beside
// the program, opens the game window and runs until it is closed; the log
// "kvr.log" beside it holds the details.
#include "frontend/platform/spine/program_entry.h"

int main() { return run_program(); }
