// The main configuration file "/kvrruntime/korvano.cfg": the core's settings
// (folders, game server, debug switch, save compression, run counter,
// saved-game filter, autosave, language) and, kept byte for byte, the named
// settings blocks of the front end, each between a line
// "##begin_graphics(" name ")" and a line "##end_graphics".
// Rules of this module:
// - Setting lines go through the shared key/value parser (blanks dropped,
//   keys compared exactly); block lines are taken from the raw file, so no
//   comment, brace or line length inside a block can reach the settings.
// - Errors are logged under "LoadSav" with the procedure's name.
#pragma once

#include <string_view>

constexpr std::string_view main_config_path = "/kvrruntime/korvano.cfg";
constexpr std::string_view default_game_server = "localhost";

// Reads the file into sysrec; nothing when it does not exist. A key missing
// from the file keeps its value, a block without its end line keeps no data.
void LoadSetup();
// Writes sysrec's settings and blocks to the file (through a temporary file);
// nothing when it cannot be made.
void SaveSetup();
