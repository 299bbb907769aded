/*
 * Gives the front-end settings their storage and start values, so code running before the block is
 * loaded finds defined values.
 */
#include "frontend/platform/settings.h"

grpcfgtyp grpcfg;
int32_t window_x = -1, window_y = -1;
uint8_t mapedge = 0;
uint8_t all_scale = 0;
uint8_t up_scale = 0;
std::string path_graph = "kvmedia/grp";
std::string path_maps = "data/maps";
std::string path_int = "kvmedia/int";
std::string path_flic = "kvmedia/flic";
std::string path_units = "kvmedia/units";
std::string path_unitsgrp = "kvmedia/unitsgrp";
uint8_t mem_short = 0;
