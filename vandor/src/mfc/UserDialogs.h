// What the program shows to and asks of the user: messages, questions, file choices, the one-line text
// question, popup menus, and the pages and programs it opens for the user. The application owns one and
// hands it to every window that needs it; a test hands its own. QtUserDialogs is the program's.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

class UserDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserDialogs() = default;

    // An information box with an OK button; returns when it is closed. Callable from any thread: a
    // worker's box is shown on the user-interface thread while the worker waits. Texts are ANSI.
    virtual void message(const std::string& text, const std::string& title = "Vandor") = 0;
    // A box that tells of something the work went on despite, not of a failure; as message unless a
    // caller tells the two apart.
    virtual void notice(const std::string& text) { message(text, "Vandor"); }
    // How a failure reaches the user: the lower layers throw it (an Except3_Error carries the report, whose
    // message is shown; `fallback` when it has none), and the window that gave up shows it here.
    void showError(const std::exception& error, const std::string& fallback,
                   const std::string& title = "Vandor");
    // A warning box with Yes and No; true for Yes. The text is UTF-8, the title ANSI.
    virtual bool askYesNo(QWidget* owner, const std::string& text, const std::string& title) = 0;
    // A warning box with Yes, No and Cancel; closing it is Cancel.
    virtual Answer askYesNoCancel(QWidget* owner, const std::string& text, const std::string& title) = 0;

    // The open dialog, starting in `folder` (empty: where the dialog likes); `filter` is a Qt name filter
    // ("Name (*.ext)"). The chosen file, or an empty text for Cancel.
    virtual std::string chooseFileToOpen(QWidget* parent, const std::string& folder,
                                         const std::string& filter) = 0;
    // A program file for a tool setting, starting at `startPath`; Qt's own dialog, listing every file.
    virtual std::string chooseProgram(QWidget* parent, const std::string& startPath) = 0;
    // A folder, starting at `folder`; an empty text for Cancel.
    virtual std::string chooseFolder(QWidget* parent, const std::string& folder) = 0;
    // The save dialog, starting at `startPath`; it asks no overwrite question, the caller does.
    virtual std::string chooseFileToSave(QWidget* owner, const std::string& startPath,
                                         const std::string& filter) = 0;

    // The one-line text question. `dialog` is the program's own dialog for it, built by the caller, as
    // where it opens depends on what is asked; `text` holds the initial text and gets the entered one.
    // False for Cancel. `caption` names what is asked.
    virtual bool askText(const std::string& caption, std::string& text,
                         const std::function<bool(std::string& text)>& dialog) = 0;

    // A popup menu at a screen point; `name` says which menu it is. The chosen item, or null.
    virtual QAction* popup(const char* name, QMenu& menu, const QPoint& at) = 0;

    // A web page in the browser; false when no browser could be started.
    virtual bool openPage(const std::string& address) = 0;
    // Starts an outside program for the user (an argument vector, never a shell) without waiting; false
    // when it could not start.
    virtual bool startProgram(const std::vector<std::string>& argv, const std::string& workingFolder) = 0;
};
