// The GUI's one top-level window: the canvas view in the middle, the file bar at the top, the primitive
// bar at the left, the Japanese main menu, the tool modes, the one-second timer that opens what workers
// and the function tree hand over, and the save question on close.
#pragma once

#include "app/AppCommand.h"
#include "app/ToolModeHost.h"
#include "mfc/CString.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

class CCanvasView;
class CLumasetApp;
class ConnectionRerouter;
class QAction;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow, public ToolModeHost {
    Q_OBJECT
public:
    explicit CMainFrame(CLumasetApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Opens the help page delivered beside the program in the browser; F1 anywhere in the program.
    void OnHelp();

    int toolMode() const override { return mode; }
    void setToolMode(int newMode) override { mode = newMode; }
    bool isSticky() const { return sticky; }
    bool IsRotateMode() const { return mode == ToolMode_Rotate; }

    CCanvasView* view() const { return view_; }
    QToolBar* fileBar() const { return fileBar_; }
    QToolBar* primBar() const { return primBar_; }
    QTimer* timer() const { return timer_; }
    // The action of a command id; null for an unknown id.
    QAction* action(AppCommand command) const;

    // Chooses a tool by its command: a second choice of the same creation tool within the double-click
    // time makes it sticky.
    void SetTool(AppCommand command);
    void OnToolSelect();
    // Runs a command as its menu item, button or key would (disabled commands do nothing).
    void runCommand(AppCommand command);
    // Enables and checks the commands for the current state (what the menus show when they open).
    void updateCommands();

    // One tick of the timer: opens a pending diagram, or else renews what a new model makes stale.
    void OnTimer();
    // Empties the document and shows a new drawing.
    void NewDrawing();
    // Reads a drawing file into the application's document.
    using DiagramReader = std::function<void(CLumasetApp& app, const std::string& path)>;
    void setDiagramReader(DiagramReader reader) { diagramReader_ = std::move(reader); }
    // The program's reader: SVG drawings and the analyser's diagrams, read whole before they replace the
    // drawing, with the view's zoom and the frame's rotate mode.
    DiagramReader svgFileReader();
    // Opens a drawing file. A reader error is shown and the program goes on: the file does not become
    // the current one, and a file that cannot be opened leaves the drawing as it was.
    bool OpenSvgFile(const CString& path);
    // Saves the drawing to the current file (Save As without one); false when it stays unsaved.
    bool OnFileSave();
    // Asks for a file and saves the drawing there; false when it stays unsaved.
    bool OnFileSaveAs();
    // The save question when the drawing has unsaved edits: true when the caller may go on.
    bool askToSave();

    void newModel();
    void modelProperties();
    void generateModel();
    void defineSettings();

    // Workbench, simulation, file, printing and help commands, each in a source file of its own.
    void OnFuncTree();
    void OnToolPaths();
    void OnSimSettings();
    void OnSimRun();
    void OnOpenModel();
    // Files dropped on the window: the first one is opened (a drawing) or placed at `clientPos` of the
    // canvas view (an image).
    void OnDropFiles(const QStringList& files, const QPoint& clientPos);
    void OnPrint();
    void OnCopyImage();
    void OnAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addCommand(QMenu* menu, AppCommand command, const QString& text, const QKeySequence& shortcut = {});
    QAction* commandAction(AppCommand command);
    void buildMenus();
    void buildFileBar();
    void buildPrimBar();
    void chooseToolCommand(AppCommand command);
    void acceptFileDrops();
    // Writes the drawing to path and makes it the current file; a failed write is shown.
    bool writeDrawing(const std::string& path);
    // Text sizes come from drawing, and line ends attach to texts by their sizes.
    void linkLineEnds();

    CLumasetApp& app_;
    int mode = ToolMode_Select;
    bool sticky = false;
    QToolBar* primBar_ = nullptr;
    QToolBar* fileBar_ = nullptr;
    CCanvasView* view_ = nullptr;
    QTimer* timer_ = nullptr;
    std::map<AppCommand, QAction*> actions_;
    DiagramReader diagramReader_;
    std::unique_ptr<ConnectionRerouter> rerouter_;
    QElapsedTimer lastToolTime_;
    AppCommand lastToolCommand_ = AppCommand::None;
};
