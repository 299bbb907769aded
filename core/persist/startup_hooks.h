// Wiring of the whole core: every module's initialisation, in one place, and
// the start-up and lifecycle procedures that the facade calls through hooks.
// The program calls it once, before the first facade call.
#pragma once

// Installs the hooks of the rules, the commands, the facade, the start-up,
// the lifecycle and the saved games.
void install_core_modules();
