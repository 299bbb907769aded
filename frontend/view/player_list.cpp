#include "frontend/view/player_list.h"

void draw_etmnu(ptypspr /*ctx*/) {}
void draw_plr_list(ptypspr /*ctx*/, int32_t /*x*/, int32_t /*y*/, int32_t /*w*/, int32_t /*h*/) {}
void player_casualties(int32_t /*player*/, int32_t& count, int32_t& cost) { count = cost = 0; }
bool counts_as_casualty(const typunitsdb& /*type*/, bool /*filtered*/) { return false; }
