// The analyser's driver and settings singleton: the model read from the settings file, the display flags
// and the progress files that tell the workbench which stage a run reached.
#pragma once

#include "RWCString.h"

#include <string_view>

class KoBaxMain {
public:
    // The one driver, created on first use and never freed.
    static KoBaxMain& instance();

    const RWCString& modelName() const { return modelName_; }
    const RWCString& modelFolder() const { return modelFolder_; }
    void setModelName(const RWCString& name) { modelName_ = name; }
    void setModelFolder(const RWCString& folder) { modelFolder_ = folder; }

    // Simulink display format: no START and STOP boxes, no flow line, a one-cell left margin.
    bool fSimulink() const { return fSimulinkFlag_; }
    void setFSimulink(bool on);
    // Repeated reads of one variable in a construct are drawn from one box.
    bool branchOffLink() const { return branchOffLinkFlag_; }
    void setBranchOffLink(bool on) { branchOffLinkFlag_ = on; }

    // Replaces progress_file.txt in the current folder with one line; a failure to open is ignored.
    void writeProgress(std::string_view text);
    // Appends one line to dprogress_file.txt in the current folder; a failure to open is ignored.
    void writeDebugProgress(std::string_view text);

    static constexpr const char* progressFileName = "progress_file.txt";
    static constexpr const char* debugProgressFileName = "dprogress_file.txt";

private:
    KoBaxMain() = default;

    RWCString modelName_;
    RWCString modelFolder_;
    bool fSimulinkFlag_ = false;
    bool branchOffLinkFlag_ = false;
};
