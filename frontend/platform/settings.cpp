#include "frontend/platform/settings.h"

grpcfgtyp grpcfg;
int32_t window_x = -1, window_y = -1;
uint8_t mapedge = 0;
uint8_t all_scale = 0;
uint8_t up_scale = 0;
