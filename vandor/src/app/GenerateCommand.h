// "vandor --generate <model.bm> [<C file>|ALL]": the program as installed opens the model and runs the
// model-generation window's OK on the chosen file (ALL when none is named), with the analyser and the
// converter it finds itself, then ends. Scripts and the end-to-end test use it; the boxes the user
// would see are written to standard error instead.
#pragma once

#include <string>

class CLumasetApp;
class CMainFrame;

// 0 when the generation showed no message and left diagrams in M/SVG, 1 otherwise.
int GenerateCommand_run(CLumasetApp& app, CMainFrame& window, const std::string& settingsPath,
                        const std::string& file);
