// The GUI's main window while the drawing editor's main frame is not there: the workbench's menu commands
// and the one-second timer that takes over what workers hand to the application object.
#pragma once

#include <QMainWindow>

class QTimer;

class WorkbenchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WorkbenchWindow(QWidget* parent = nullptr);

    void newModel();
    void modelProperties();
    void generateModel();
    void defineSettings();
    // One tick of the timer: opens a pending diagram and renews what a new model makes stale.
    void takeHandOvers();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer* timer_;
};
