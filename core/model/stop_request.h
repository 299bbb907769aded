// A request that the core stop its work, made when the program is asked to
// end (a signal) while the core may be busy. The long loops of the core
// poll it and end early, leaving a consistent but unfinished result (fewer
// deposits laid, say), so that the program ends normally within a second
// whatever it was doing. Once made, the request stands for the rest of the
// run.
#pragma once

#include <csignal>

extern volatile std::sig_atomic_t core_stop_request;

// Safe inside a signal handler.
inline void request_core_stop() noexcept { core_stop_request = 1; }
inline bool core_stop_requested() noexcept { return core_stop_request != 0; }
