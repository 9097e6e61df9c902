// Fuzz target of the simulation build's lists: the input holds a prototype list (.func) and, behind a line
// "--", a call list (.txt). The call list is read and walked as the build walks it; for the functions it
// names (and "f") the prototype is looked up and a harness generated, with every parameter both driven and
// monitored.
#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include "simulation/CallList.h"
#include "simulation/FuncProto.h"
#include "simulation/HarnessGenerator.h"
#include "simulation/SimVarList.h"

#include <string_view>

namespace {

void generateFor(const std::string& function, const std::string& funcPath) {
    const FuncProto proto(function, funcPath);
    SimVarList vars;
    for (const FuncParam& param : proto.params) {
        vars.SetMonitor(SimVarParameter, param.name.str(), false);
        vars.SetInput(SimVarParameter, param.name.str(), 1.5, -0.25, "sin(x)");
    }
    vars.SetMonitor(SimVarReturn, "return", false);
    HarnessSettings settings;
    settings.simFunction = function;
    settings.baseFile = "input.c";
    settings.prototypeLine = proto.GetPrototypeLine().str();
    (void)generateHarness(settings, proto, vars);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find("\n--\n");
    const std::string_view prototypes = input.substr(0, split);
    const std::string_view calls =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
    const std::string funcPath = writeScratchFile("list.func", prototypes.data(), prototypes.size());
    const std::string callPath = writeScratchFile("list.txt", calls.data(), calls.size());

    const std::vector<CallListEntry> entries = ReadCallList(callPath);
    std::string mainFile;
    (void)FindMainFile(entries, mainFile);
    std::vector<std::string> names{"f"};
    for (size_t i = 0; i < entries.size() && names.size() < 8; ++i)
        names.push_back(entries[i].name);
    for (const std::string& name : names) {
        std::vector<std::string> callees, files;
        CollectCallees(name, callees, entries);
        AddDefinitionFile(name, entries, files);
        generateFor(name, funcPath);
    }
    return 0;
}
