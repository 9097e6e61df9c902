// File and folder queries the GUI's file helpers need beyond whole-file reading and writing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace FileSystem {

// The current working folder; empty when it cannot be read.
std::string currentFolder();

// Full path of the running program; empty when it cannot be found.
std::string executablePath();

// $TMPDIR when set and non-empty, else "/tmp".
std::string tempFolder();

// True when the path names anything the caller can see (a file, a folder, a device).
bool exists(const std::string& path);

// True when the path names an existing file that the caller may not write.
bool isWriteProtected(const std::string& path);

// True when the path names an existing folder (a symbolic link to a folder counts).
bool isFolder(const std::string& path);

// True when the caller may add and remove entries of the folder: the system lets it, and the folder is not
// marked read-only (no write permission for anyone), which the superuser is told too, though the system
// would let it write.
bool isWritableFolder(const std::string& path);

// True when `path` is the folder `folder` or lies inside it, told by the folders themselves (device and
// inode), so that one folder seen under two paths (a bind mount, a symbolic link) is found too. Where
// `folder` does not exist, by the paths (PathUtil::isSameOrInside).
bool isSameFolderOrInside(const std::string& path, const std::string& folder);

// True when the path names a regular file (after links) the caller may execute.
bool isExecutableFile(const std::string& path);

// The program a command name starts: a name with a slash is taken as a path, a bare name is looked up in
// $PATH. Empty when there is no executable file of that name.
std::string findProgram(const std::string& name);

// True when both files exist and `path` was modified after `other`.
bool isNewerThan(const std::string& path, const std::string& other);

// True when the path itself is a symbolic link, whatever it names (or when it names nothing).
bool isSymbolicLink(const std::string& path);

// Creates a new empty file named folder/prefixXXXXXX exclusively, readable and writable by the owner
// only, and returns its path; nothing when it cannot be created.
std::optional<std::string> createTempFile(const std::string& folder, const std::string& prefix);

// Takes away every write permission (readOnly) or gives the owner write permission back; other
// permission bits stay. False when the file's status cannot be read or changed.
bool setReadOnly(const std::string& path, bool readOnly);

bool removeFile(const std::string& path);

// Renames within one file system, replacing a file of the new name; false when it could not.
bool renameFile(const std::string& from, const std::string& to);

// Which file a path names and when it was last written, to tell later whether it was replaced or
// written since: equal stamps are the same unchanged file.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> stampOf(const std::string& path);

struct Entry {
    std::string name;
    // A real sub-folder; symbolic links are never reported as folders, so a walk cannot loop.
    bool isFolder = false;
};

// The entries of a folder without "." and "..", sorted by name in byte order; empty when the folder
// cannot be listed.
std::vector<Entry> listEntries(const std::string& folder);

} // namespace FileSystem
