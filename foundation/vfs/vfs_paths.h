// Path texts of the virtual file system: '/'-separated, rooted at "/".
// Paths for open, tests and listings are lower-cased (ASCII letters only) and
// not trimmed; mount points and sources are trimmed as well.
#pragma once

#include <string>
#include <string_view>

// ASCII letters A-Z to a-z; every other byte unchanged.
std::string vfs_lower(std::string_view s);
// Drops the bytes with codes up to 32 at both ends.
std::string vfs_trim(std::string_view s);
// The folder holding a path, ending in '/': "/a/b/" and "/a/b" give "/a/";
// empty for "", "/", "//" and for a path without '/'.
std::string vfs_parent_dir(std::string_view path);
// The last component: "/a/b/" and "/a/b" give "b"; empty for "", "/", "//"
// and for a path without '/'.
std::string vfs_base_name(std::string_view path);
// Both lower-cased already. "x*" matches names starting with x, "*x" names
// ending with x, anything else only itself ("*" matches everything).
bool vfs_mask_match(std::string_view mask, std::string_view name);
