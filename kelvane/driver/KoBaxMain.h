// The analyser's driver and settings singleton: the run's configuration from the command line and the
// model settings file, the run sequence itself, and the progress files that tell the workbench which
// stage a run reached.
#pragma once

#include "driver/PassSelection.h"
#include "RWCString.h"

#include <string_view>
#include <vector>

struct RunRequest;

class KoBaxMain {
public:
    // The one driver, created on first use and never freed.
    static KoBaxMain& instance();

    // Reads the command line (and in the workbench's form the model settings) into the driver. 0 to go
    // on; 1 when the process must end with exit code 1 after the usage text or an error message.
    int parseArgs(int argc, const char* const* argv);
    // The usage text on standard output.
    static void usage(const char* program);
    // Takes over the run a command line asked for.
    void apply(const RunRequest& request);

    // Parses every input file, runs the selected passes and writes every output: the optimised sources,
    // the diagrams, the call list and the prototype list. The result of writing the optimised sources:
    // 0, or 1 when there was no project.
    int run();

    const RWCString& modelName() const { return modelName_; }
    const RWCString& modelFolder() const { return modelFolder_; }
    void setModelName(const RWCString& name) { modelName_ = name; }
    void setModelFolder(const RWCString& folder) { modelFolder_ = folder; }

    // The input files in parsing order.
    const std::vector<RWCString>& files() const { return fileList_; }
    const PassSelection& passes() const { return passes_; }
    int count1() const { return passes_.count1(); }
    int count2() const { return passes_.count2(); }
    UnfoldMode unfoldMode() const { return passes_.unfoldMode(); }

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

    // Hand-off files in the current folder, read by the workbench.
    static constexpr const char* progressFileName = "progress_file.txt";
    static constexpr const char* debugProgressFileName = "dprogress_file.txt";
    // Exists only after a run that reached its end without a syntax error.
    static constexpr const char* returnFileName = "__vandor_return.txt";

private:
    KoBaxMain() = default;

    RWCString modelName_;
    RWCString modelFolder_;
    std::vector<RWCString> fileList_;
    PassSelection passes_;
    bool fSimulinkFlag_ = false;
    bool branchOffLinkFlag_ = false;
};
