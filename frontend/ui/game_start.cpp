#include "frontend/ui/game_start.h"

void VKE_InitGame() {}
void InitGameLoad(const std::string&, const std::string&) {}
void BuildPlayerColorMaps() {}
