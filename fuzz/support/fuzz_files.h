// Helpers shared by the fuzz targets: a scratch program folder mounted as
// start-up mounts it, and the fuzz input laid down as files in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The scratch folder (host path ending in '/'); made, mounted at
// "/kvrruntime" and "/sys" over the empty device at "/", and every device
// registered on the first call. The log goes to /dev/null.
const std::string& fuzz_folder();
// Unmounts everything and mounts the scratch folder afresh (the file system
// has no single unmount).
void fuzz_fresh_mounts();
// Clears the game, menu and system records and sets the start-up defaults.
void fuzz_fresh_records();
// Writes bytes to a file below the scratch folder, making folders on the way.
void fuzz_put(const std::string& relative, const std::string& bytes);
void fuzz_put(const std::string& relative, const uint8_t* data, size_t size);
// Removes a file or folder below the scratch folder.
void fuzz_remove(const std::string& relative);
// The input cut at every line "=====" into at most count parts (the last part
// keeps any further marks); missing parts are empty. Lets one input carry
// several files, e.g. a map description with its tile and passage files.
std::vector<std::string> fuzz_parts(const uint8_t* data, size_t size, size_t count);
// Every file below a mounted folder of the virtual file system, listed
// recursively, opened and read to its end in odd-sized steps; a damaged
// archive ends the walk as the mount helpers end theirs.
void fuzz_read_tree(const std::string& folder);
