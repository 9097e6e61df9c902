// Emptying a work folder of thousands of files without making the user wait for the file system.
//
// The files to delete are moved into a fresh hidden folder beside the work folder, one rename each, and
// deleted there by one background thread. What is kept (the named files, every sub-folder) never moves, so
// at no moment does it sit where a deletion can reach it. The hidden folder is named
// ".<folder>.vandor-deleting-XXXXXX" and locked while files are moved into it; a program that ends first
// leaves it behind holding only files that were to be deleted, and the next clearing beside it deletes it
// once no clearing at work holds its lock. Nothing else of that name is ever deleted: a sub-folder in it
// stays, and so does a folder of another owner.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace FolderClearing {

// Empties `folder` of its files: the files named in `keep` and every sub-folder stay. False (and the
// folder as it was, apart from files already deleted) when it cannot be emptied, also when it is marked
// read-only (FileSystem::isWritableFolder) or is no real folder (a symbolic link, nothing). `afterMove`,
// when given, is called with each name moved aside, right after the move.
bool emptyFolder(const std::string& folder, const std::vector<std::string>& keep,
                 const std::function<void(const std::string& name)>& afterMove = nullptr);

// Blocks until the background thread has deleted everything queued so far.
void waitForDeletions();

} // namespace FolderClearing
