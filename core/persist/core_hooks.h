// The one installer of the core's hooks (core/model/hooks.h). Every program,
// tool and test fixture calls it before the first game; a module that owns a
// hook adds its one line here.
#pragma once

// Resets every hook to its default, then installs each hook whose module
// exists. Hooks of modules not built yet keep their defaults.
void install_core_hooks();
