// Desktop locations of the XDG base-directory and user-directory conventions.
#pragma once

#include <string>

namespace Xdg {

// The user's documents folder: XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs (else
// ~/.config/user-dirs.dirs), with $HOME expanded, as xdg-user-dir reports it; the home folder when the
// entry is missing or names the home folder itself.
std::string documentsFolder();

} // namespace Xdg
