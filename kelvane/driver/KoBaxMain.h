// The analyser's driver, a value main() makes: the run's configuration from the command line and the model
// settings file, and the run sequence itself, which makes the run's context and hands each stage's result
// to the next: the compiler's project to the passes and writers, progress to the files the workbench reads.
#pragma once

#include "RWCString.h"
#include "common/DiagramOptions.h"
#include "driver/PassSelection.h"

#include <vector>

struct RunRequest;

class KoBaxMain {
public:
    // Reads the command line (and in the workbench's form the model settings) into the driver. 0 to go
    // on; 1 when the process must end with exit code 1 after the usage text or an error message.
    int parseArgs(int argc, const char* const* argv);
    // The usage text on standard output.
    static void usage(const char* program);
    // Takes over the run a command line asked for.
    void apply(const RunRequest& request);

    // Parses every input file, runs the selected passes and writes every output: the optimised sources,
    // the diagrams, the call list and the prototype list. True when every source was read and parsed
    // without a syntax error.
    bool run();
    // Has run() leave its model, once every output is written, to the ending process rather than free it
    // node by node: freeing a large model took a few per cent of a run, for a process about to end anyway.
    // The model stays reachable, so leak checks do not count it. For main() only, which runs once.
    void leaveModelToProcessEnd() { modelLeftToProcessEnd_ = true; }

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
    void setFSimulink(bool on) { fSimulinkFlag_ = on; }
    // Repeated reads of one variable in a construct are drawn from one box.
    bool branchOffLink() const { return branchOffLinkFlag_; }
    void setBranchOffLink(bool on) { branchOffLinkFlag_ = on; }

    // The run's model folder and display settings, as the writers of the diagrams take them.
    DiagramOptions diagramOptions() const;

private:
    RWCString modelName_;
    RWCString modelFolder_;
    std::vector<RWCString> fileList_;
    PassSelection passes_;
    bool fSimulinkFlag_ = false;
    bool branchOffLinkFlag_ = false;
    bool modelLeftToProcessEnd_ = false;
};
