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
// The first count lines of a part (without their '\n').
std::vector<std::string> fuzz_lines(const std::string& part, size_t count);
// True when a '/'-separated path has a "." or ".." component.
bool fuzz_dot_component(const std::string& path);
// Lays out a tree below the scratch folder's root (relative, ending in '/'),
// one entry a line: "d name" a folder, "f name text" a file of that text,
// "p name k" a file holding parts[k], "l name target" a link. Names stay
// below root: one with an empty, "." or ".." component is passed over. A
// link's absolute target "/t" becomes the scratch path absolute_base + "t",
// a relative one stays as it is. A target with a "." or ".." component may
// lead anywhere: with dot_links false such a link is not made, otherwise it
// is and the answer is false (true when every link stays among the paths
// absolute_base and root name).
bool fuzz_lay_tree(const std::string& root, const std::vector<std::string>& lines,
                   const std::vector<std::string>& parts, const std::string& absolute_base, bool dot_links);
// Opens a file of the virtual file system, reads it in steps of step bytes
// (at most steps of them, up to its end) and closes it, also when a read
// throws (the exception passes on).
void fuzz_read_file(const std::string& path, int32_t step, int steps);
// Opens a file in a mode of vfs_open, writes text and closes it, also when
// the write throws.
void fuzz_write_file(const std::string& path, int32_t mode, const std::string& text);
// Every file below a mounted folder of the virtual file system, listed
// recursively, opened and read to its end in odd-sized steps; a damaged
// archive ends the walk as the mount helpers end theirs.
void fuzz_read_tree(const std::string& folder);
