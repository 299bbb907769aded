// Writing the core's files (main configuration, rules, saved games): text
// lines end in CR LF; every file is written into a temporary file beside
// the target (the target's name + ".tmp"), flushed to the disk and renamed
// over it only once complete, and the folder is flushed after, so a crash,
// a power loss or a full disk mid-write never leaves a truncated file behind.
// Nothing is written, renamed or removed through a link: the temporary file
// is made afresh (any file, folder or link already at its name refuses the
// write), only that file is renamed or removed, and a folder that a link
// leads out of the program folder takes no write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Writes the bytes to the virtual path, which must lie in a host folder,
// through a temporary file beside it. False, with the old file untouched and
// no temporary file left, when the file cannot be made, the write falls
// short (a full disk), the flush or the rename fails.
bool write_file_replacing(const std::string& path, std::string_view bytes);

// Removes from a virtual folder (ending in "/") what interrupted writes left:
// the temporary files of targets with the extension (".kvs": "*.kvs.tmp"),
// regular files only, in a folder inside the program folder. Only for
// start-up, when no write of ours is under way.
void remove_stale_temps(const std::string& folder, std::string_view extension);

// Writes the lines to the virtual path as write_file_replacing writes.
bool write_cfg_file(const std::string& path, const std::vector<std::string>& lines);

// write_cfg_file whose failure is not silent: the log (under tag) and stderr
// tell which file kept its old contents, since this runs as the program
// ends, when no window is left to show it.
bool save_cfg_file(std::string_view tag, const std::string& path, const std::vector<std::string>& lines);
