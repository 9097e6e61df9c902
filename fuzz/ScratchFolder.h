// A private folder for the files a fuzz target hands to code that reads files, on a memory file system
// where there is one, removed when the process ends normally.
#pragma once

#include <string>

// The folder, made on first use.
const std::string& scratchFolder();

// Writes `size` bytes to `name` in the scratch folder and returns the file's path.
std::string writeScratchFile(const std::string& name, const void* data, size_t size);
