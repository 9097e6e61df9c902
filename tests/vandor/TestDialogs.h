// The dialogs a test gives the program: messages are recorded, and each question, file choice, popup menu,
// page or program goes to the function the test set. What a test leaves unset is Qt's own dialog, as the
// user would see it (a test that shows real boxes sets showMessages).
#pragma once

#include "app/AppCommand.h"
#include "mfc/QtUserDialogs.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class TestDialogs : public QtUserDialogs {
public:
    // Texts and titles of the messages, in order; workers add to them too.
    std::vector<std::string> messages;
    std::vector<std::string> titles;
    bool showMessages = false;
    // When set, takes each message instead of the record (called on the thread that reports).
    std::function<void(const std::string& text, const std::string& title)> onMessage;

    std::function<bool(const std::string& text, const std::string& title)> yesNo;
    std::function<Answer(const std::string& text, const std::string& title)> yesNoCancel;
    std::function<std::string(const std::string& folder, const std::string& filter)> openFile;
    std::function<std::string(const std::string& startPath, const std::string& filter)> saveFile;
    // Gets the caption and the initial text; false for Cancel.
    std::function<bool(const std::string& caption, std::string& text)> text;
    // Looks at the menu as built and picks a command instead of the user (None: nothing chosen).
    std::function<AppCommand(const char* name, QMenu& menu)> popupChoice;
    std::function<bool(const std::string& address)> page;
    std::function<bool(const std::vector<std::string>& argv)> program;

    // The message texts so far, read safely while workers may add to them.
    std::vector<std::string> recorded() {
        std::lock_guard lock(mutex_);
        return messages;
    }

    void message(const std::string& messageText, const std::string& title = "Vandor") override {
        if (onMessage) {
            onMessage(messageText, title);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (!showMessages) {
                messages.push_back(messageText);
                titles.push_back(title);
                return;
            }
        }
        QtUserDialogs::message(messageText, title);
    }
    bool askYesNo(QWidget* owner, const std::string& question, const std::string& title) override {
        return yesNo ? yesNo(question, title) : QtUserDialogs::askYesNo(owner, question, title);
    }
    Answer askYesNoCancel(QWidget* owner, const std::string& question, const std::string& title) override {
        return yesNoCancel ? yesNoCancel(question, title)
                           : QtUserDialogs::askYesNoCancel(owner, question, title);
    }
    std::string chooseFileToOpen(QWidget* parent, const std::string& folder,
                                 const std::string& filter) override {
        return openFile ? openFile(folder, filter) : QtUserDialogs::chooseFileToOpen(parent, folder, filter);
    }
    std::string chooseProgram(QWidget* parent, const std::string& startPath) override {
        return openFile ? openFile(startPath, "program") : QtUserDialogs::chooseProgram(parent, startPath);
    }
    std::string chooseFolder(QWidget* parent, const std::string& folder) override {
        return openFile ? openFile(folder, "folder") : QtUserDialogs::chooseFolder(parent, folder);
    }
    std::string chooseFileToSave(QWidget* owner, const std::string& startPath,
                                 const std::string& filter) override {
        return saveFile ? saveFile(startPath, filter)
                        : QtUserDialogs::chooseFileToSave(owner, startPath, filter);
    }
    bool askText(const std::string& caption, std::string& answer,
                 const std::function<bool(std::string&)>& dialog) override {
        return text ? text(caption, answer) : dialog(answer);
    }
    QAction* popup(const char* name, QMenu& menu, const QPoint& at) override {
        if (!popupChoice)
            return QtUserDialogs::popup(name, menu, at);
        const AppCommand command = popupChoice(name, menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu.findChildren<QAction*>())
            if (!action->menu() && AppCommand(action->data().toInt()) == command &&
                command != AppCommand::None)
                chosen = action;
        return chosen;
    }
    bool openPage(const std::string& address) override {
        return page ? page(address) : QtUserDialogs::openPage(address);
    }
    bool startProgram(const std::vector<std::string>& argv, const std::string& workingFolder) override {
        return program ? program(argv) : QtUserDialogs::startProgram(argv, workingFolder);
    }

private:
    std::mutex mutex_;
};
