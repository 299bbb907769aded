// Host paths below a mounted host folder. The file system hands the host
// device lower-case remainders, while host names may hold capitals; each
// component is matched against the real folder without regard to ASCII
// letter case, an exact match first. No remainder may leave the folder: one
// with a "." or ".." component, a NUL byte, a component over the host's name
// limit or a whole path over its length limit is refused, never cut. Links
// are followed for reading; writers check with host_path_stays_inside that
// none on the way leads out of the folder.
#pragma once

#include <string>

// The real host path of root + remainder (root ends in '/', keeps its case).
// With last_may_be_missing, a missing last component keeps the given
// spelling (for files and folders about to be made). A remainder ending in
// '/' gives a path ending in '/'. False when refused or not found.
bool host_path_resolve(const std::string& root, const std::string& remainder, bool last_may_be_missing,
                       std::string& out);

// True when root + remainder, as far as it exists (matched as
// host_path_resolve matches), lies inside root once every link on the way is
// followed. False for a remainder host_path_resolve refuses, for a link that
// leads out of root and for one that dangles.
bool host_path_stays_inside(const std::string& root, const std::string& remainder);
