// "vandor --generate <model.bm> [<C file>|ALL]": the program as installed opens the model and runs the
// model-generation window's OK on the chosen file (ALL when none is named), with the analyser and the
// converter it finds itself, then ends. Scripts and the end-to-end test use it; the boxes the user
// would see are written to standard error instead.
#pragma once

#include "mfc/QtUserDialogs.h"

#include <atomic>
#include <string>

class CLumasetApp;
class CMainFrame;

// The dialogs of the run: each message is one line on standard error, and counted.
class ConsoleDialogs : public QtUserDialogs {
public:
    void message(const std::string& text, const std::string& title = "Vandor") override;
    // Written as a message is, but not counted: the generation went on.
    void notice(const std::string& text) override;
    int messages() const { return messages_; }

private:
    std::atomic<int> messages_{0}; // workers report too
};

// 0 when the generation showed no message and left diagrams (*.svg files) in M/SVG, 1 otherwise. `app` was made with
// `console` as its dialogs.
int GenerateCommand_run(CLumasetApp& app, ConsoleDialogs& console, CMainFrame& window,
                        const std::string& settingsPath, const std::string& file);
