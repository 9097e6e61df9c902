// The application object. It owns the named parts the windows edit: the drawing document (primitive list,
// canvas, undo buffer, element ids), the model settings and the tool paths of the workbench, the
// simulation session and the view options (open file, recent files, vandor.ini); a window of the lower
// layers is given the part it edits, never the whole object. It hands a diagram path from workers to the
// user-interface thread.
//
// Threads: the object is made and destroyed on the UI thread. Workers write only the hand-over fields,
// each through its own accessor or under handOverMutex; everything else is the UI thread's.
#pragma once

#include "app/ViewOptions.h"
#include "editor/DrawingDocument.h"
#include "mfc/CString.h"
#include "mfc/UserDialogs.h"
#include "simulation/SimulationSession.h"
#include "workbench/GenerationHandOff.h"
#include "workbench/ModelSettings.h"
#include "workbench/ToolPaths.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the command line asks for: the language switch and the drawing to open.
struct StartupArguments {
    bool japanese = false;
    CString file; // empty: a new drawing
};

class CLumasetApp : public GenerationHandOff {
    // The program's own dialogs, when none were given.
    std::unique_ptr<UserDialogs> ownDialogs_;

public:
    // What the windows show to and ask of the user; given at construction (tests), else the program's.
    UserDialogs& dialogs;

    // Declared next: they are made before, and destroyed after, everything else of the object but the
    // dialogs; the document goes last, after the simulation data its primitives may mark.
    DrawingDocument document;
    ModelSettings model;
    ToolPaths tools;
    SimulationSession session;
    ViewOptions view;

    // Makes the working folder (private to the user) the current folder, reads setup.ini and writes the
    // preprocessing script. An empty `workingFolder` takes $VANDOR_HOME, else $XDG_STATE_HOME/vandor, else
    // ~/.local/state/vandor. Windows and commands are given the object or the part they edit. `dialogs`
    // (not owned) replaces the program's dialogs.
    explicit CLumasetApp(const std::string& workingFolder = std::string(), UserDialogs* dialogs = nullptr);
    ~CLumasetApp() override;
    CLumasetApp(const CLumasetApp&) = delete;
    CLumasetApp& operator=(const CLumasetApp&) = delete;

    // The folder the GUI works in when none is given, as the environment names it.
    static std::string defaultWorkingFolder();
    // argv without the program name: "-j" or "-e" first switches the language, the next word (or the
    // first, without a switch) is the drawing; a leading double quote is dropped and the name cut at the
    // next one. `japanese` is the default language.
    static StartupArguments parseArguments(const std::vector<std::string>& arguments, bool japanese);

    // Rewrites prepexp.sh in the working folder for the gcc path; false (and a message) when it cannot.
    bool WritePrepexpBat(const CString& gccPath);

    // Hand-over of the diagram to open: set by workers, taken by the UI thread's timer.
    void setPendingDiagram(const CString& path);
    // The pending path (empty when none), which then becomes lastPendingDiagram; pending is emptied.
    CString takePendingDiagram();
    CString pendingDiagramPath() const;
    CString lastPendingDiagramPath() const;
    // Asked on the UI thread before the drawing is replaced (a link followed, a function opened, back):
    // true when it may go (saved, discarded or unchanged). The main window sets it; without one it may.
    std::function<bool()> leaveDrawingQuestion;
    bool mayLeaveDrawing() const { return !leaveDrawingQuestion || leaveDrawingQuestion(); }
    // What a model generation hands over (from its worker): an empty diagram leaves the simulation's
    // function alone. The simulation marks become stale either way; the UI thread's timer clears them.
    void handOffGeneratedModel(const CString& mainDiagram, const CString& mainSource) override;
    // True once after a hand-off: the UI thread then calls clearSimulationMarks.
    bool takeSimulationMarksStale() { return simulationMarksStale_.exchange(false); }
    // Removes every input and monitor mark of the variable table (kinds 1, 2, then 0) and forgets the
    // constant blocks of the shown drawing. UI thread.
    void clearSimulationMarks();

    std::vector<CString> diagramHistory; // written by the generation worker under handOverMutex
    // Guards the fields a worker hands over: diagramHistory, simSourceFile and simFunction.
    std::mutex handOverMutex;

private:
    void readSetupIni();

    mutable std::mutex pendingMutex_;
    CString pendingDiagram_;
    CString lastPendingDiagram_;
    std::atomic<bool> simulationMarksStale_{false};
};
