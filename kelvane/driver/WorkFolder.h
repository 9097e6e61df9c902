// The prepared sources an "ALL" run analyses: every *.c of the model's work folder except those that
// include a local header near their top.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace WorkFolder {

// Paths (folder/name) of the *.c files of the folder, sorted by name, that are not folders, can be read
// and have no local include at their top; empty when the folder cannot be listed.
std::vector<std::string> analysableSources(const std::string& folder);

// True when one of the first 10 lines begins with #include " or #include". The lines are counted as a
// reader with a 1024-byte buffer sees them: a line of more than 1023 bytes counts once per 1023 bytes.
bool hasLocalIncludeAtTop(std::string_view text);

} // namespace WorkFolder
