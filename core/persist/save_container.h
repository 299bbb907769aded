// The saved-game file (".kvs"): "KVNX", the compression mode "3", the
// decimal sizes of block 1, its Base64 text of the LZW code stream in lines
// of 76 characters, then "KSVX" with the size and the text of block 2. A file
// without the "KSVX" part is a header-only save: listed, never loaded.
// Rules:
// - The file is outside input: every size is checked against
//   save_container_max and against the bytes that are there before use;
//   the writer refuses a game whose blocks or file would pass that limit.
// - A save never overwrites the old file in place: it is written beside it
//   under a temporary name and renamed over it once complete; a failure is
//   logged and leaves the previous save as it was.
// - The reader checks neither the version nor the checksums (the loader does).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t save_container_max = 64 * 1024 * 1024;
// Block 1 can be no shorter than its fixed fields with empty texts.
constexpr int32_t save_block1_min = 149;

// Serialises the running game and stores it at "/kvrruntime/" + path (a path
// below the runtime folder with its extension), then rescans the list of
// saved games. The file name part is made safe first (safe_save_name).
// False (logged) when the save was not written.
bool SaveGame(const std::string& path);
// Stores both blocks (size1 bytes of block 1, then block 2) as a container at
// a full path of the file system; false (logged) when it is not complete or
// a block or the file would be larger than save_container_max.
bool write_save_container(const std::string& path, const std::vector<uint8_t>& blocks, size_t size1);
// Reads a container at a full path. data := block 1 then block 2 (when
// present, and only when with_block2), total := their length, size1 := that
// of block 1, has_block2 := the file has the "KSVX" part. time := the file's
// time stamp as soon as it is open. False with no message when the file is
// missing, is no container, or a size is out of range.
bool read_save_container(const std::string& path, std::vector<uint8_t>& data, int32_t& total, int32_t& size1,
                         uint32_t& time, bool& has_block2, bool with_block2);
// The whole file at a full path (at most save_container_max bytes) and its
// time stamp; false when it does not open, is larger or cannot be read.
bool read_save_bytes(const std::string& path, std::vector<uint8_t>& out, uint32_t& time);
// True when the last component of path exists in the add-on save folder, the
// runtime folder or the save folder; false for a path without "/".
bool find_save_file(const std::string& path);
// A name that cannot steer a path: "/", "\", ":" and control characters
// become "_", and a name of dots alone gets a leading "_".
std::string safe_save_name(std::string_view name);
