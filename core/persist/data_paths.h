// Where the core's data files are found and how names taken from data and
// settings may be used in paths. Data files are searched below the runtime
// folder first and then below its add-on folder; the core writes only below
// the runtime folder.
#pragma once

#include <string>
#include <string_view>

constexpr std::string_view runtime_root = "/kvrruntime/";
constexpr std::string_view addon_root = "/kvrruntime/korvanormis/";

// runtime_root + relative when that exists, else addon_root + relative when
// that exists, else empty.
std::string find_data_file(std::string_view relative);

// True when name can stand as one component of a path: not empty, no "/",
// "\", ":" or control character, and not "." or "..". Otherwise logs why
// under tag (what names the kind of name) and answers false.
bool safe_path_name(std::string_view name, std::string_view tag, std::string_view what);

// True when a folder below the runtime folder stays inside the program
// folder: no "." or ".." component, and no link on the way to it leads out
// or dangles (hostfs_path_stays_inside). Otherwise logs why under tag (what
// names the setting) and answers false.
bool safe_folder(std::string_view folder, std::string_view tag, std::string_view what);
