// What the command tests share: a recorder of message boxes and started programs, and screenshots.
#pragma once

#include "app/CMainFrame.h"
#include "TestDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Its application is made with `dialogs`, which record the message boxes and the programs started.
class CommandTest : public testing::Test {
protected:
    CommandTest() {
        dialogs.program = [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        };
    }

    TestDialogs dialogs;
    std::vector<std::string>& messages = dialogs.messages;
    std::vector<std::vector<std::string>> started;
};

// Layout requests still posted (scroll bars shown or hidden by a new canvas size) are handled first, so
// that the picture is the settled window and not whichever state the last event left.
inline void saveShot(QWidget& widget, const QString& name) {
    QCoreApplication::sendPostedEvents();
    QDir().mkpath(GUI_SHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QDir(GUI_SHOT_DIR).filePath(name)));
}
