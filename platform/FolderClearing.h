// Emptying a work folder of thousands of files without making the user wait for the file system.
//
// The folder is renamed to a hidden sibling and made anew, which costs two system calls whatever it
// holds; its files are then deleted by one background thread. A program that ends first leaves the
// hidden sibling behind, and the next clearing of a folder beside it deletes it.
#pragma once

#include <string>
#include <vector>

namespace FolderClearing {

// Empties `folder` of its files: the files named in `keep` and every sub-folder stay. False (and the
// folder as it was, apart from files already deleted) when it cannot be emptied. `folder` must be a real
// folder, not a symbolic link.
bool emptyFolder(const std::string& folder, const std::vector<std::string>& keep);

// Blocks until the background thread has deleted everything queued so far.
void waitForDeletions();

} // namespace FolderClearing
