/*
 * Defines the one stop flag, 0 until a request sets it.
 */
#include "core/model/stop_request.h"

volatile std::sig_atomic_t core_stop_request = 0;
