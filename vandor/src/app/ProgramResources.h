// The files delivered with the program (help drawings, help page): beside the executable when the program
// is installed or copied with them, else in the source tree it was built from.
#pragma once

#include <string>

class CLumasetApp;

// The path of `relative` among the program's files; empty when neither place has it.
std::string ProgramResources_find(const CLumasetApp& app, const std::string& relative);

// The help drawing to show on a first start (no settings file yet), in the interface's language; empty
// when the settings file exists or no help drawing is delivered.
std::string ProgramResources_firstStartHelp(const CLumasetApp& app);

// The help page that F1 opens, empty when it is not delivered.
std::string ProgramResources_helpPage(const CLumasetApp& app);
