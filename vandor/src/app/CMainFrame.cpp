/*
 * Builds the main window and routes its commands between the canvas view, the document, the
 * simulation session and the dialogs. Each command has one shared QAction; triggering it from a
 * menu, bar or key leads to runCommand, which refreshes the enabled states, carries the command
 * out and refreshes them again. Opening, saving and clearing a drawing all go through this window,
 * which keeps the current file, title, recent files and tool in step. A one-second timer picks up
 * model changes, stale simulation marks and waiting diagrams that other parts leave in the
 * application object. Actions that would drop a changed drawing go through askToSave first.
 */
#include "app/CMainFrame.h"

#include "Errors.h"
#include "FileX.h"
#include "StrX.h"
#include "WinX.h"
#include "app/AppStrings.h"
#include "app/CCanvasView.h"
#include "app/CFuncTreeDlg.h"
#include "app/CLumasetApp.h"
#include "app/DiagramFileReader.h"
#include "mfc/UserDialogs.h"
#include "app/ProgramResources.h"
#include "mfc/QtText.h"
#include "app/ToolGlyphs.h"
#include "editor/ConnectionRerouter.h"
#include "editor/DiagramLinking.h"
#include "editor/FontFamilies.h"
#include "editor/QtPainter.h"
#include "editor/SvgDocumentWriter.h"
#include "editor/UndoBuffer.h"
#include "editor/FuncDataList.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationWindows.h"
#include "workbench/CDefineSettingDlg.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/CModelPropDlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <filesystem>

namespace {

// Looks at the owner's write bit alone, so a file writable just by group or others still counts as
// read-only. A missing path, a folder or a failed status query gives false, and the caller then
// goes on to the write, where a real failure is reported.
bool isReadOnlyFile(const std::string& path) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::is_regular_file(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

// What a reader or writer error says when its report has no message.
std::string cannotOpenText(const std::string& path, bool japanese) {
    return japanese ? path + " を開けません。" : "Cannot open " + path + ".";
}

// One row of the primitive bar. The same rows build the bar, map a command to its mode and drive
// the checked state and pictures, so a new tool needs its row here to work in all three places.
struct ToolCommand {
    AppCommand command;
    int mode;
    bool visible; // only these buttons are ever shown on the primitive bar
};

// The primitive bar in button order; 0 is a separator.
const ToolCommand toolCommands[] = {
    {AppCommand::ToolSelect, ToolMode_Select, true},
    {AppCommand::ToolRotate, ToolMode_Rotate, false},
    {AppCommand::None, 0, true},
    {AppCommand::ToolText, ToolMode_Text, false},
    {AppCommand::ToolCircleText, ToolMode_CircleText, false},
    {AppCommand::ToolRectangleText, ToolMode_RectangleText, true},
    {AppCommand::ToolRoundRectangleText, ToolMode_RoundRectangleText, false},
    {AppCommand::ToolDiamondText, ToolMode_DiamondText, false},
    {AppCommand::None, 0, true},
    {AppCommand::ToolLine, ToolMode_Line, false},
    {AppCommand::ToolArrow, ToolMode_Arrow, true},
    {AppCommand::ToolCorneredLine, ToolMode_CorneredLine, true},
    {AppCommand::ToolGuideLine, ToolMode_GuideLine, false},
    {AppCommand::None, 0, true},
    {AppCommand::ToolTransparentEllipse, ToolMode_TransparentEllipse, false},
    {AppCommand::ToolEllipse, ToolMode_Ellipse, false},
    {AppCommand::ToolRectangle, ToolMode_Rectangle, false},
    {AppCommand::ToolRoundRectangle, ToolMode_RoundRectangle, true},
    {AppCommand::ToolDiamond, ToolMode_Diamond, false},
    {AppCommand::ToolImage, ToolMode_Image, false},
};

// Commands whose handlers come with the editing, printing and simulation commands; disabled until then.
const AppCommand laterCommands[] = {AppCommand::PrinterSetup, AppCommand::SpareTool};
// Undo, redo, cut, copy and paste: always disabled.
const AppCommand clipboardCommands[] = {AppCommand::Undo, AppCommand::Redo, AppCommand::Cut, AppCommand::Copy, AppCommand::Paste};

// A 16 x 15 button picture drawn for a tool. A sticky tool's picture is inverted and pinned, so that it
// stands apart from a tool that is merely checked.
QIcon toolIcon(AppCommand command, bool sticky = false) {
    QPixmap pixmap(16, 15);
    pixmap.fill(sticky ? QColor(40, 60, 110) : QColor(Qt::transparent));
    QPainter painter(&pixmap);
    ToolGlyphs_draw(painter, command, sticky ? QColor(Qt::white) : QColor(Qt::black));
    if (sticky) {
        // The pin: a yellow head in the top-right corner.
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 220, 0));
        // With a one-pixel pen the outline reaches one pixel past the rectangle: 11 + 4 = 15, the
        // last column of the 16-pixel picture. A larger or further right head would be cut off.
        painter.drawEllipse(QRect(11, 0, 4, 4));
    }
    return QIcon(pixmap);
}

} // namespace

// Shows a message instead of a page in two cases: no page was found, or the page exists but could
// not be started. The second message ends with the page's path, so the user can open it by hand.
void CMainFrame::OnHelp() {
    const std::string page = ProgramResources_helpPage(app_);
    if (page.empty()) {
        app_.dialogs.message(app_.view.japanese ? "ヘルプのページが見つかりません." : "The help page is not installed.",
                       "Vandor");
        return;
    }
    const bool opened = app_.dialogs.openPage(page);
    if (!opened)
        app_.dialogs.message((app_.view.japanese ? "ヘルプのページを開けません (ブラウザを起動する xdg-open がありません): "
                                      : "The help page cannot be opened (no xdg-open to start a browser): ") +
                           page,
                       "Vandor");
}

// Runs for events of every object in the application, because the constructor installs it on qApp.
// The widget test lets the same key press pass when it is first delivered to the native window
// object, and the auto-repeat test keeps a held key from opening help again and again. Returning
// true stops the key from reaching the focused widget.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // F1 alone asks for help in every window of the program, dialogs included.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat() &&
            watched->isWidgetType()) {
            OnHelp();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The order matters: the view must exist before the bars are built, since buildPrimBar ends in
// updateCommands, which reads the view's focus and zoom. The bars in turn come before SetTool,
// which then sets the checked state of their buttons.
CMainFrame::CMainFrame(CLumasetApp& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    qApp->installEventFilter(this);
    FontFamilies_installSubstitutions();
    // Moving a block keeps the analyser's connections to it orthogonal and attached.
    rerouter_ = std::make_unique<ConnectionRerouter>(app_.document);
    // The document gets a plain pointer while the frame keeps ownership, so the destructor has to
    // take the pointer back before the rerouter goes.
    app_.document.connectionRouting = rerouter_.get();
    // Lets code that knows just the application object ask the save question. The lambda holds
    // this frame, so it must be cleared when the frame is destroyed.
    app_.leaveDrawingQuestion = [this] { return askToSave(); };
    view_ = new CCanvasView(app_, *this, this);
    setCentralWidget(view_);
    buildMenus();
    buildFileBar();
    buildPrimBar();
    setWindowTitle(QStringLiteral("Vandor"));
    resize(800, 600);
    SetTool(AppCommand::ToolSelect);
    lastToolCommand_ = AppCommand::None;
    // Mouse edits, picked zooms and undo steps change what the buttons and items may do.
    connect(view_, &CCanvasView::stateChanged, this, &CMainFrame::updateCommands);
    view_->setFocus();
    acceptFileDrops();

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &CMainFrame::OnTimer);
    // Work handed over to OnTimer can therefore wait up to about a second before it is seen.
    timer_->start(1000);
}

// Undoes the links that the constructor made from longer-lived objects to this frame. Child
// widgets are deleted later, by the QObject base, when the frame's own members are already gone; a
// stateChanged signal arriving then would run updateCommands on a half-destroyed object.
CMainFrame::~CMainFrame() {
    // The view outlives this part of the frame while the window is taken down.
    disconnect(view_, nullptr, this, nullptr);
    app_.leaveDrawingQuestion = nullptr;
    // Cleared just when it is still this frame's rerouter, so that a router installed by someone
    // else stays in place.
    if (app_.document.connectionRouting == rerouter_.get())
        app_.document.connectionRouting = nullptr;
}

// Looks up without creating: a command nobody has asked for yet gives null, unlike commandAction,
// which makes the action on first use.
QAction* CMainFrame::action(AppCommand command) const {
    auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

// Gives the single action of a command, created on first use and owned by the frame. Because
// menus, bars and accelerators share it, one setEnabled or setChecked call shows everywhere at
// once. The slot is a reference into the map, so filling it also stores the new action.
QAction* CMainFrame::commandAction(AppCommand command) {
    QAction*& slot = actions_[command];
    if (!slot) {
        slot = new QAction(this);
        connect(slot, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    return slot;
}

QAction* CMainFrame::addCommand(QMenu* menu, AppCommand command, const QString& text, const QKeySequence& shortcut) {
    QAction* item = commandAction(command);
    item->setText(text);
    // A shortcut the action already has wins, so adding a command to a second menu does not
    // replace its keys.
    if (!shortcut.isEmpty() && item->shortcuts().isEmpty())
        item->setShortcut(shortcut);
    menu->addAction(item);
    return item;
}

void CMainFrame::buildMenus() {
    // The main menu and its accelerators are the Japanese ones in both languages.
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    addCommand(file, AppCommand::NewModel, QStringLiteral("新規モデル作成(&N)"));
    addCommand(file, AppCommand::OpenModel, QStringLiteral("開く(&O)..."));
    addCommand(file, AppCommand::Save, QStringLiteral("保存(&S)"));
    addCommand(file, AppCommand::SaveAs, QStringLiteral("名前をつけて保存(&A)..."));
    file->addSeparator();
    addCommand(file, AppCommand::ModelProperties, QStringLiteral("モデルプロパティ(&M)"));
    file->addSeparator();
    addCommand(file, AppCommand::Print, QStringLiteral("印刷(&P)"));
    addCommand(file, AppCommand::PrinterSetup, QStringLiteral("プリンタの設定(&P)"));
    file->addSeparator();
    addCommand(file, AppCommand::Exit, QStringLiteral("Vandorの終了(&X)"));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    addCommand(edit, AppCommand::Undo, QStringLiteral("元に戻す(&U)"));
    addCommand(edit, AppCommand::Redo, QStringLiteral("進む(&R)"));
    edit->addSeparator();
    addCommand(edit, AppCommand::Cut, QStringLiteral("切り取り(&T)"));
    addCommand(edit, AppCommand::Copy, QStringLiteral("ｺﾋﾟｰ(&C)"));
    addCommand(edit, AppCommand::Paste, QStringLiteral("貼り付け(&P)"));
    addCommand(edit, AppCommand::Delete, QStringLiteral("削除(&D)"));
    edit->addSeparator();
    addCommand(edit, AppCommand::SelectAll, QStringLiteral("全て選択(&A)"));
    addCommand(edit, AppCommand::CopyImage, QStringLiteral("画像をコピー(&H)"), QKeySequence(Qt::CTRL | Qt::Key_T));

    QMenu* show = menuBar()->addMenu(QStringLiteral("画面表示(&V)"));
    addCommand(show, AppCommand::FileBar, QStringLiteral("ファイル・バー(&T)"))->setCheckable(true);
    addCommand(show, AppCommand::PrimitiveBar, QStringLiteral("図形バー(&P)"))->setCheckable(true);
    addCommand(show, AppCommand::FunctionTree, QStringLiteral("関数ツリー(&F)"));
    // Back along the followed links; a link outside a model has no function tree to go up in.
    addCommand(show, AppCommand::DiagramBack, QStringLiteral("前の図面に戻る"), QKeySequence(Qt::ALT | Qt::Key_Left));
    show->addSeparator();
    addCommand(show, AppCommand::Zoom100, QStringLiteral("等倍表示 (&1)"))->setCheckable(true);
    addCommand(show, AppCommand::Zoom200, QStringLiteral("２倍表示 (&2)"))->setCheckable(true);
    addCommand(show, AppCommand::Zoom50, QStringLiteral("1/2倍表示(&h)"))->setCheckable(true);
    addCommand(show, AppCommand::Zoom25, QStringLiteral("1/4倍表示(&q)"))->setCheckable(true);
    show->addSeparator();
    addCommand(show, AppCommand::TransparentBackground, QStringLiteral("背景を透明にする(&B)"))->setCheckable(true);

    QMenu* model = menuBar()->addMenu(QStringLiteral("モデル生成(&M)"));
    addCommand(model, AppCommand::GenerateModel, QStringLiteral("開始(&B)"));
    addCommand(model, AppCommand::DefineSettings, QStringLiteral("Define設定(&D)"));

    QMenu* simulation = menuBar()->addMenu(QStringLiteral("シミュレーション(&S)"));
    addCommand(simulation, AppCommand::SimulationSettings, QStringLiteral("シミュレーション設定"));
    addCommand(simulation, AppCommand::SimulationRun, QStringLiteral("シミュレーション実行(&B)"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("オプション(&O)"));
    addCommand(options, AppCommand::ToolPaths, QStringLiteral("設定(&S)"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    addCommand(help, AppCommand::About, QStringLiteral("Vandorについて(&A)..."));

    // Accelerators.
    commandAction(AppCommand::SelectAll)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_A)});
    commandAction(AppCommand::Copy)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    commandAction(AppCommand::Paste)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});
    commandAction(AppCommand::Cut)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    commandAction(AppCommand::Redo)->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y)});
    commandAction(AppCommand::Undo)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    commandAction(AppCommand::Delete)->setShortcuts({QKeySequence(Qt::Key_Delete)});
    // These commands stand in no menu. Qt honours an action's shortcut just while the action
    // belongs to a widget, so each is added to the frame itself below; without that the keys would
    // do nothing.
    const std::pair<AppCommand, Qt::Key> keys[] = {
        {AppCommand::ZOrderTop, Qt::Key_I},      {AppCommand::ZOrderFront, Qt::Key_J},    {AppCommand::ZOrderBack, Qt::Key_K},    {AppCommand::ZOrderBottom, Qt::Key_M},
        {AppCommand::MoveUp, Qt::Key_Up},     {AppCommand::MoveLeft, Qt::Key_Left}, {AppCommand::MoveDown, Qt::Key_Down}, {AppCommand::MoveRight, Qt::Key_Right},
        {AppCommand::EditText, Qt::Key_Return}, {AppCommand::QuickText, Qt::Key_Space}};
    for (auto [command, key] : keys) {
        QAction* accelerator = commandAction(command);
        accelerator->setShortcut(QKeySequence(key));
        addAction(accelerator);
    }
    // Refreshes checks and enabled states just before a menu opens, which covers changes that did
    // not come with a stateChanged signal.
    for (QAction* menuItem : menuBar()->actions())
        connect(menuItem->menu(), &QMenu::aboutToShow, this, &CMainFrame::updateCommands);
}

void CMainFrame::buildFileBar() {
    fileBar_ = addToolBar(QStringLiteral("File"));
    fileBar_->setObjectName(QStringLiteral("fileBar"));
    fileBar_->setIconSize(QSize(16, 15));
    QStyle* look = style();
    const std::pair<AppCommand, QIcon> buttons[] = {{AppCommand::NewModel, look->standardIcon(QStyle::SP_FileIcon)},
                                             {AppCommand::OpenModel, look->standardIcon(QStyle::SP_DialogOpenButton)},
                                             {AppCommand::Save, look->standardIcon(QStyle::SP_DialogSaveButton)}};
    for (const auto& [command, icon] : buttons) {
        QAction* button = commandAction(command);
        button->setIcon(icon);
        // The tip language is read once, while the bar is built; a later change of the language
        // flag does not reach buttons that already exist.
        button->setToolTip(QString::fromStdString(appCommandTip(command, app_.view.japanese)));
        fileBar_->addAction(button);
    }
    fileBar_->addSeparator();
    for (AppCommand command : {AppCommand::Zoom100, AppCommand::Zoom200}) {
        QAction* button = commandAction(command);
        button->setIcon(toolIcon(command));
        button->setToolTip(QString::fromStdString(appCommandTip(command, app_.view.japanese)));
        fileBar_->addAction(button);
    }
    // 400 % and 800 % have no visible button.
    commandAction(AppCommand::Zoom400);
    commandAction(AppCommand::Zoom800);
}

void CMainFrame::buildPrimBar() {
    primBar_ = new QToolBar(QStringLiteral("Primitives"), this);
    primBar_->setObjectName(QStringLiteral("primBar"));
    primBar_->setIconSize(QSize(16, 15));
    addToolBar(Qt::LeftToolBarArea, primBar_);
    for (const ToolCommand& tool : toolCommands) {
        if (tool.command == AppCommand::None) {
            primBar_->addSeparator();
            continue;
        }
        QAction* button = commandAction(tool.command);
        button->setCheckable(true);
        button->setIcon(toolIcon(tool.command));
        button->setToolTip(QString::fromStdString(appCommandTip(tool.command, app_.view.japanese)));
        // Hidden tools still get an action and a place on the bar, so SetTool can treat every row
        // alike without asking which ones are shown.
        button->setVisible(tool.visible);
        primBar_->addAction(button);
    }
    if (!app_.view.japanese)
        primBar_->addSeparator();
    QAction* last = commandAction(AppCommand::SpareTool);
    last->setIcon(toolIcon(AppCommand::SpareTool));
    primBar_->addAction(last);
    updateCommands();
}

// Marks one tool as current on the bar and works out whether it stays on. Choosing the same
// creation tool twice within the double-click interval makes it sticky: with an interval of 400
// ms, ToolArrow at 0 and again at 250 ms is sticky, but again at 900 ms is not. The selection tool
// is never sticky. The caller sets mode itself, before this call.
void CMainFrame::SetTool(AppCommand command) {
    bool creationTool = command != AppCommand::ToolSelect;
    bool again = lastToolTime_.isValid() && lastToolTime_.elapsed() < QApplication::doubleClickInterval() &&
                 command == lastToolCommand_;
    sticky = creationTool && again;
    if (creationTool)
        view_->toolArmed = true;
    for (const ToolCommand& tool : toolCommands) {
        if (tool.command == AppCommand::None)
            continue;
        QAction* button = commandAction(tool.command);
        // Clicking a checkable button toggles it, so a second click on the current tool would
        // leave it unchecked; setting every row here puts that right. setChecked does not emit
        // triggered, so runCommand is not entered again.
        button->setChecked(tool.command == command);
        // The pictures of all tools are redrawn, which also takes the pin off a tool that was
        // sticky until now.
        button->setIcon(toolIcon(tool.command, sticky && tool.command == command));
    }
    // Restarted on every choice, so the interval is measured from the latest one, not from the
    // first of a series.
    lastToolTime_.start();
    lastToolCommand_ = command;
    // The pointer may already rest over the canvas, for instance after a key or a file command, so
    // the cursor is updated now instead of at the next mouse move.
    view_->UpdateCursor(view_->viewport()->mapFromGlobal(QCursor::pos()));
}

// Returns to plain selection and drops a zoom pick still in progress. Opening, clearing and saving
// a drawing end here, so that no creation tool stays current across them.
void CMainFrame::OnToolSelect() {
    view_->CancelZoomPick();
    mode = ToolMode_Select;
    SetTool(AppCommand::ToolSelect);
}

// Receives whatever runCommand has no case for. A command without a row in the tool table leaves
// mode and tool as they are.
void CMainFrame::chooseToolCommand(AppCommand command) {
    for (const ToolCommand& tool : toolCommands) {
        if (tool.command == command) {
            view_->CancelZoomPick();
            mode = tool.mode;
            SetTool(command);
            return;
        }
    }
}

// Derives every state afresh from the view, the document and the bars and remembers nothing, so it
// may be called at any time and as often as needed. It tolerates missing bars and a missing undo
// buffer.
void CMainFrame::updateCommands() {
    for (AppCommand command : clipboardCommands)
        commandAction(command)->setEnabled(false);
    for (AppCommand command : laterCommands)
        commandAction(command)->setEnabled(false);
    bool focused = view_->focused != nullptr;
    for (AppCommand command : {AppCommand::Delete, AppCommand::ZOrderFront, AppCommand::ZOrderBack, AppCommand::ZOrderTop, AppCommand::ZOrderBottom, AppCommand::MoveUp, AppCommand::MoveLeft, AppCommand::MoveDown, AppCommand::MoveRight})
        commandAction(command)->setEnabled(focused);
    // A finished gesture not yet handed to the undo buffer counts as a change too.
    commandAction(AppCommand::Save)->setEnabled((app_.document.undoBuffer && app_.document.undoBuffer->IsModified()) ||
                                     (view_->dragCopy && !view_->leftDragging));
    const std::pair<AppCommand, int> zooms[] = {{AppCommand::Zoom100, 100}, {AppCommand::Zoom200, 200}, {AppCommand::Zoom50, 50}, {AppCommand::Zoom25, 25}};
    for (auto [command, zoom] : zooms)
        commandAction(command)->setChecked(view_->zoom() == zoom);
    commandAction(AppCommand::TransparentBackground)->setChecked(app_.view.windowColor);
    // isHidden tells whether the bar itself was hidden. isVisible would also be false while the
    // frame is not yet on screen, and the items would then start unchecked.
    commandAction(AppCommand::FileBar)->setChecked(fileBar_ && !fileBar_->isHidden());
    commandAction(AppCommand::PrimitiveBar)->setChecked(primBar_ && !primBar_->isHidden());
}

// Refreshes the states first, because a shortcut can fire without a menu having opened, and then
// refuses a command that turns out to be disabled. The refresh at the end also restores check
// marks Qt has toggled: clicking Zoom100 at 100 % unchecks the item, and updateCommands checks it
// again.
void CMainFrame::runCommand(AppCommand command) {
    updateCommands();
    if (QAction* item = action(command); item && !item->isEnabled())
        return;
    switch (command) {
    case AppCommand::NewModel:
        newModel();
        break;
    case AppCommand::Save:
        OnFileSave();
        break;
    case AppCommand::SaveAs:
        OnFileSaveAs();
        break;
    case AppCommand::ModelProperties:
        modelProperties();
        break;
    case AppCommand::Exit:
        close();
        break;
    case AppCommand::FileBar:
        fileBar_->setVisible(fileBar_->isHidden());
        break;
    case AppCommand::PrimitiveBar:
        primBar_->setVisible(primBar_->isHidden());
        break;
    case AppCommand::Zoom100:
        view_->SetZoom(100);
        break;
    case AppCommand::Zoom200:
        view_->SetZoom(200);
        break;
    case AppCommand::Zoom400:
        view_->SetZoom(400);
        break;
    case AppCommand::Zoom800:
        view_->SetZoom(800);
        break;
    case AppCommand::Zoom50:
        view_->SetZoom(50);
        break;
    case AppCommand::Zoom25:
        view_->SetZoom(25);
        break;
    case AppCommand::TransparentBackground:
        app_.view.windowColor = !app_.view.windowColor;
        // Saved at once, so the choice does not depend on a regular close of the window.
        app_.view.SaveIni();
        view_->Redraw();
        break;
    case AppCommand::GenerateModel:
        generateModel();
        break;
    case AppCommand::DefineSettings:
        defineSettings();
        break;
    case AppCommand::FunctionTree:
        OnFuncTree();
        break;
    case AppCommand::DiagramBack:
        view_->FollowDiagramBack();
        break;
    case AppCommand::ToolPaths:
        OnToolPaths();
        break;
    case AppCommand::SimulationSettings:
        OnSimSettings();
        break;
    case AppCommand::SimulationRun:
        OnSimRun();
        break;
    case AppCommand::OpenModel:
        OnOpenModel();
        break;
    case AppCommand::Print:
        OnPrint();
        break;
    case AppCommand::CopyImage:
        OnCopyImage();
        break;
    case AppCommand::About:
        OnAbout();
        break;
    case AppCommand::Delete:
        view_->OnEditDelete();
        break;
    case AppCommand::ZOrderFront:
        view_->OnZOrderFront();
        break;
    case AppCommand::ZOrderBack:
        view_->OnZOrderBack();
        break;
    case AppCommand::ZOrderTop:
        view_->OnZOrderTop();
        break;
    case AppCommand::ZOrderBottom:
        view_->OnZOrderBottom();
        break;
    case AppCommand::MoveUp:
        // Offsets are given as x, then y, with y growing downwards; up is therefore -1.
        view_->OnDotMove(0, -1);
        break;
    case AppCommand::MoveLeft:
        view_->OnDotMove(-1, 0);
        break;
    case AppCommand::MoveDown:
        view_->OnDotMove(0, 1);
        break;
    case AppCommand::MoveRight:
        view_->OnDotMove(1, 0);
        break;
    case AppCommand::SelectAll:
        view_->OnSelectAll();
        break;
    case AppCommand::QuickText:
        view_->OnQuickText();
        break;
    case AppCommand::EditText:
        view_->OnEditText();
        break;
    case AppCommand::OpenInViewer:
        view_->OnOpenInViewer();
        break;
    case AppCommand::ToolSelect:
        OnToolSelect();
        break;
    default:
        chooseToolCommand(command);
        break;
    }
    updateCommands();
}

void CMainFrame::newModel() {
    // A new model starts a new drawing.
    if (!askToSave())
        return;
    CModelPropDlg dialog(this, app_, true);
    dialog.exec();
}

void CMainFrame::modelProperties() {
    // Saved settings count as a model change, which starts a new drawing.
    if (!askToSave())
        return;
    CModelPropDlg dialog(this, app_, false);
    dialog.exec();
}

void CMainFrame::generateModel() {
    if (app_.model.sourceFolder.IsEmpty()) {
        app_.dialogs.message("BMﾌｧｲﾙを指定してください.", "Vandor");
        return;
    }
    // The generated main diagram replaces the drawing.
    if (CModelGenerateDlg::instance() || askToSave())
        CModelGenerateDlg::open(this, app_);
}

void CMainFrame::defineSettings() {
    CDefineSettingDlg dialog(this, app_.model, app_.dialogs);
    dialog.exec();
}

// Handles at most one model change, one mark reset and one diagram per tick, in this fixed order,
// so that the diagram opens on top of state that is already renewed.
void CMainFrame::OnTimer() {
    // A model change is applied before a waiting diagram opens. Left for a later tick, it would clear
    // that diagram and the inputs and monitors marked on it since (a generation that ends within one
    // tick hands its main diagram over together with the model change).
    if (app_.model.modelChanged.exchange(false)) {
        // The drawing goes first: its marks refer to the simulation data being replaced.
        NewDrawing();
        replaceSimulationTable(app_.session);
        // The session holds this list through a plain pointer, so the old one is freed here and an
        // empty one takes its place; other code must not keep the old address across a model
        // change.
        delete app_.session.funcDataList;
        app_.session.funcDataList = new FuncDataList;
        // An open tree lists the functions of the model before: its items would open that model's
        // diagrams in the new model's folder.
        CFuncTreeDlg::reload();
    }
    if (app_.takeSimulationMarksStale()) {
        app_.clearSimulationMarks();
        // A generation has rewritten the call list.
        CFuncTreeDlg::reload();
    }
    // An empty name means that no diagram is waiting.
    CString diagram = app_.takePendingDiagram();
    if (!diagram.IsEmpty())
        OpenSvgFile(diagram);
}

// Empties the window for a drawing without a file. It asks nothing, so unsaved work must have been
// dealt with before. The old file goes into the recent list before its name is cleared, and the
// view lets go of its state before the document's contents disappear.
void CMainFrame::NewDrawing() {
    if (!app_.view.currentFile.IsEmpty()) {
        app_.view.UpdateRecentFiles(app_.view.currentFile);
        app_.view.currentFile = "";
    }
    setWindowTitle(app_.view.japanese ? QStringLiteral("Vandor") : QStringLiteral("NoTitle - Vandor"));
    view_->ReleaseAll();
    app_.session.constantBlocks.clear();
    app_.document.ClearDocument();
    view_->ResetZoom();
    OnToolSelect();
}

// Gives a reader suited to diagramReader_. Zoom and rotate mode are looked up at each call, not
// when the reader is made, so every file is read with the values of that moment. The reader holds
// this frame and must not be used after it.
CMainFrame::DiagramReader CMainFrame::svgFileReader() {
    return [this](CLumasetApp& app, const std::string& path) {
        DiagramFileReader_read(app, path, DiagramFileReader_options(app, view_->zoom(), IsRotateMode()));
    };
}

// Joins line ends to blocks after a file has been read. Texts have no measured size until they are
// drawn, so the document is first painted into a throwaway image; one pixel is enough, since the
// measuring counts and not the picture.
void CMainFrame::linkLineEnds() {
    // Drawing once measures the texts, whose sizes place their link points.
    QImage image(1, 1, QImage::Format_RGB32);
    // Gives the image the view's resolution, so texts measure as they do on screen. Qt wants dots
    // per metre and an inch is 0.0254 m: 96 dpi becomes 96 / 0.0254 = 3779.5, rounded to 3780.
    image.setDotsPerMeterX(qRound(view_->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(view_->logicalDpiY() / 0.0254));
    {
        QPainter painter(&image);
        QtPainter qtPainter(painter);
        view_->DrawDocument(qtPainter);
    }
    LinkLineEnds(app_.document);
    app_.view.firstPaintPending = 0;
}

// Reads the file first and changes name, title and recent list after that has worked. If the
// reader throws, the user sees the error, the old name and title stay, and the result is false.
// Without a reader the path is simply taken over as the current file. It does not ask about
// unsaved changes itself.
bool CMainFrame::OpenSvgFile(const CString& path) {
    view_->ReleaseAll();
    if (diagramReader_) {
        try {
            diagramReader_(app_, path.str());
        } catch (const std::exception& error) {
            // Drops the pending error records, since the exception in hand is the one shown to the
            // user.
            Errors_clear();
            app_.dialogs.showError(error, cannotOpenText(path.str(), app_.view.japanese));
            view_->Redraw();
            return false;
        }
    }
    // The file being left is listed before the new one; opening the same file again skips this
    // step.
    if (!app_.view.currentFile.IsEmpty() && !(app_.view.currentFile == path))
        app_.view.UpdateRecentFiles(app_.view.currentFile);
    app_.view.currentFile = path;
    view_->ResetZoom();
    if (diagramReader_)
        linkLineEnds();
    setWindowTitle(fromAnsi(StrX_getFileName(path.str())) + QStringLiteral(" - Vandor"));
    app_.view.UpdateRecentFiles(path);
    OnToolSelect();
    return true;
}

// Shared by both save commands. The path becomes the current file after the write has succeeded,
// so a failed Save As leaves the drawing tied to its former file and title.
bool CMainFrame::writeDrawing(const std::string& path) {
    try {
        SvgDocumentWriter_write(app_.document, path, app_.view.lowerPath);
    } catch (const std::exception& error) {
        Errors_clear();
        app_.dialogs.showError(error, cannotOpenText(path, app_.view.japanese));
        return false;
    }
    app_.view.currentFile = path;
    setWindowTitle(fromAnsi(StrX_getFileName(path)) + QStringLiteral(" - Vandor"));
    app_.view.UpdateRecentFiles(path);
    return true;
}

// Writes to the current file, or hands over to OnFileSaveAs when there is none. The result is true
// after a successful write; a refused question, a cancelled dialog or a failed write gives false.
bool CMainFrame::OnFileSave() {
    // A finished gesture becomes its undo step before the saved state is marked.
    view_->CommitDragUndo();
    view_->ClearSelection();
    view_->Redraw();
    if (app_.view.currentFile.IsEmpty())
        return OnFileSaveAs();
    const std::string path = app_.view.currentFile.str();
    if (isReadOnlyFile(path)) {
        if (!app_.dialogs.askYesNo(this, appString(AppString_ReadOnlyOverwrite, app_.view.japanese), "Vandor"))
            return false;
        FileX_setReadOnly(path, false);
    }
    bool saved = writeDrawing(path);
    OnToolSelect();
    return saved;
}

// Repeats the file dialog until a usable name is chosen or the dialog is cancelled, which returns
// an empty name and leaves saved false. An existing read-only file takes two confirmations, one to
// overwrite and one to lift the protection; No to either brings the dialog back with the same
// start path.
bool CMainFrame::OnFileSaveAs() {
    const std::string name = app_.view.japanese ? "無題.svg" : "NoTitle.svg";
    const std::string filter = app_.view.japanese
                                   ? "SVG形式 Scalable Vector Graphics (*.svg);;すべてのファイル (*)"
                                   : "SVG format  Scalable Vector Graphics (*.svg);;All Files (*)";
    const std::string startPath = WinX_getPersonalFolder() + "/" + name;
    view_->CommitDragUndo();
    view_->ClearSelection();
    view_->Redraw();
    bool saved = false;
    for (;;) {
        std::string chosen = app_.dialogs.chooseFileToSave(this, startPath, filter);
        if (chosen.empty())
            break;
        if (FileX_exists(chosen)) {
            // No brings the dialog back.
            if (!app_.dialogs.askYesNo(this, appString(AppString_OverwriteQuestion, app_.view.japanese), chosen))
                continue;
            if (isReadOnlyFile(chosen)) {
                if (!app_.dialogs.askYesNo(this, appString(AppString_ReadOnlyOverwrite, app_.view.japanese), "Vandor"))
                    continue;
                FileX_setReadOnly(chosen, false);
            }
        }
        // Must come before writeDrawing, which replaces currentFile with the chosen path.
        if (!app_.view.currentFile.IsEmpty())
            app_.view.UpdateRecentFiles(app_.view.currentFile);
        saved = writeDrawing(chosen);
        break;
    }
    OnToolSelect();
    return saved;
}

// True means the caller may drop the drawing: nothing was changed, the user answered No, or the
// changes were saved. Cancel gives false.
bool CMainFrame::askToSave() {
    if (!app_.document.undoBuffer || !app_.document.undoBuffer->IsModified())
        return true;
    std::string text = appString(AppString_SaveQuestion, app_.view.japanese);
    std::string title = app_.view.currentFile.str();
    const UserDialogs::Answer answer = app_.dialogs.askYesNoCancel(this, text, title);
    if (answer == UserDialogs::Answer::Cancel)
        return false;
    if (answer == UserDialogs::Answer::Yes) {
        OnFileSave();
        // Judged by the undo buffer after the save attempt: if the user cancels Save As or the
        // write fails, the drawing still counts as modified and the caller must stop.
        return !app_.document.undoBuffer->IsModified();
    }
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    app_.view.SaveIni();
    // The timer keeps running until closing is settled, so that a cancelled close loses no hand-over.
    if (!askToSave()) {
        event->ignore();
        return;
    }
    // From here on closing is certain. The timer stops before the teardown, so that no tick opens
    // a diagram or resets the model in a document being destroyed; then the view lets go, and the
    // document goes last.
    timer_->stop();
    if (!app_.view.currentFile.IsEmpty())
        app_.view.UpdateRecentFiles(app_.view.currentFile);
    view_->ReleaseAll();
    app_.session.constantBlocks.clear();
    app_.document.DestroyDocument();
    QMainWindow::closeEvent(event);
}
