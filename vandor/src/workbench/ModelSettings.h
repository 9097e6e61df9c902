// The model settings part of the application: the open model (its folder and name), the folder of its C
// sources and where its .mdl model goes. The model settings dialog edits it; a generation reads it.
#pragma once

#include "mfc/CString.h"

#include <atomic>

struct ModelSettings {
    CString modelFolder;
    CString modelName;
    CString sourceFolder;
    CString simulinkModelFolder;
    // Set when a model is created or opened; the main window's timer renews the simulation data.
    std::atomic<bool> modelChanged{false};

    // M = <modelFolder>/<modelName>.
    CString modelPath() const;
};
