// What the command tests share: a recorder of message boxes and started programs, and screenshots.
#pragma once

#include "app/CMainFrame.h"
#include "mfc/MessageBoxes.h"
#include "app/ProgramStarter.h"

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

inline void saveShot(QWidget& widget, const QString& name) {
    QDir().mkpath(GUI_SHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QDir(GUI_SHOT_DIR).filePath(name)));
}
