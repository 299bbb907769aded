// Player set-up, clan selection, the shop and the upgrades page.
#pragma once

void build_setup_pages();
