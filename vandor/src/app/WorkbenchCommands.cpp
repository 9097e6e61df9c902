// The main window's commands that open the dialogs of the workbench and the simulation.
#include "app/CMainFrame.h"

#include "app/CFuncTreeDlg.h"
#include "app/CLumasetApp.h"
#include "app/CToolPathDlg.h"
#include "mfc/UserDialogs.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/CSimSettingDlg.h"

// A model folder is the one condition checked; without it the user is told to open or create a
// model and no tree is created.
void CMainFrame::OnFuncTree() {
    if (app_.model.modelFolder.IsEmpty()) {
        app_.dialogs.message("関数ツリーはモデルの関数を示します。BMﾌｧｲﾙを開くか作成してください.", "Vandor");
        return;
    }
    CFuncTreeDlg::create(this, app_);
}

void CMainFrame::OnToolPaths() {
    // The dialog is a local object, destroyed as soon as exec returns.
    CToolPathDlg dialog(this, app_);
    dialog.exec();
}

void CMainFrame::OnSimSettings() {
    CSimSettingDlg dialog(this, app_);
    dialog.exec();
}

void CMainFrame::OnSimRun() {
    // CreateInstance may give no dialog; the command then ends without opening anything.
    if (CSimRunDlg* dialog = CSimRunDlg::CreateInstance(this, app_))
        dialog->Open();
}
