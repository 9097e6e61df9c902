// What one generation holds until its model file is written or it has failed: the model's lock, so that no
// other generation of the model empties the diagrams the converter still reads, and the generation's own
// working folder, where its analyser and converter run and leave their hand-off files, so that no other
// generation reads or stops them. Both go with the last owner: the lock is dropped and the folder removed.
#pragma once

#include "FolderLock.h"
#include "RunFolder.h"

#include <memory>
#include <string>

struct GenerationHold {
    std::unique_ptr<FolderLock> modelLock;
    std::unique_ptr<RunFolder> folder;

    const std::string& workingFolder() const { return folder->path(); }
};

// The generations' own working folders are made in the GUI's working folder under this name and a unique
// part.
inline constexpr const char* generationFolderPrefix = "generation.";
