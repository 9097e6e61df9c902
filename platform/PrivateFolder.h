// A folder that only its owner may enter, used as a program's working folder.
#pragma once

#include <string>

namespace PrivateFolder {

// Creates the folder (and its missing parents) with mode 0700, or tightens an existing folder of the user
// to 0700. False when the path is a symbolic link, not a folder, owned by someone else, or cannot be made.
bool ensure(const std::string& path);

// Makes the folder the process's current folder; false when that fails.
bool makeCurrent(const std::string& path);

} // namespace PrivateFolder
