// The program's dialogs: Qt's message boxes and file dialogs, menus run where the user clicked, the
// browser through xdg-open and detached programs. Without a QApplication (a headless run), a message is
// one line on standard error.
#pragma once

#include "mfc/UserDialogs.h"

class QtUserDialogs : public UserDialogs {
public:
    void message(const std::string& text, const std::string& title = "Vandor") override;
    bool askYesNo(QWidget* owner, const std::string& text, const std::string& title) override;
    Answer askYesNoCancel(QWidget* owner, const std::string& text, const std::string& title) override;
    std::string chooseFileToOpen(QWidget* parent, const std::string& folder,
                                 const std::string& filter) override;
    std::string chooseProgram(QWidget* parent, const std::string& startPath) override;
    std::string chooseFolder(QWidget* parent, const std::string& folder) override;
    std::string chooseFileToSave(QWidget* owner, const std::string& startPath,
                                 const std::string& filter) override;
    bool askText(const std::string& caption, std::string& text,
                 const std::function<bool(std::string& text)>& dialog) override;
    QAction* popup(const char* name, QMenu& menu, const QPoint& at) override;
    bool openPage(const std::string& address) override;
    bool startProgram(const std::vector<std::string>& argv, const std::string& workingFolder) override;
};
