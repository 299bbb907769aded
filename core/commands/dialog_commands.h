// The numbered commands of the command menu, the dialogs, the build menu
// and the purchase and upgrade screens, as the dispatcher hands them on.
// Rules:
// - The build-menu commands are offered the code first, then the purchase
//   commands, then the rest go to their handler by code.
// - The dispatcher checks ids and entries before it calls; each handler
//   checks again what it reads.
#pragma once

#include "core/commands/command_dispatch.h"

// Runs command args.code on its dialog or menu handler; nothing for a code
// that none of them takes.
void dialog_command(const command_args& args);
