// What the command tests share: a recorder of message boxes and started programs, and screenshots.
#pragma once

#include "app/CMainFrame.h"
#include "mfc/MessageBoxes.h"
#include "app/ProgramStarter.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class CommandTest : public testing::Test {
protected:
    void SetUp() override {
        setMessageBoxRecorder(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
        setUserProgramRecorder([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        setMessageBoxRecorder({});
        setUserProgramRecorder({});
        CMainFrame::setSaveQuestionHook({});
    }

    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> started;
};

// Layout requests still posted (scroll bars shown or hidden by a new canvas size) are handled first, so
// that the picture is the settled window and not whichever state the last event left.
inline void saveShot(QWidget& widget, const QString& name) {
    QCoreApplication::sendPostedEvents();
    QDir().mkpath(GUI_SHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QDir(GUI_SHOT_DIR).filePath(name)));
}
