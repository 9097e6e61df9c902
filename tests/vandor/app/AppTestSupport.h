// What the application tests share: a private scratch folder per test, used as the application's working
// folder, and the main window's fixture.
#pragma once

#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "editor/RectPrim.h"
#include "editor/UndoBuffer.h"

#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"
#include "TestDialogs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The working folder does not exist yet: the application makes it.
class AppScratch {
public:
    std::string path() const { return (scratch_ / "work").string(); }
    std::string operator/(const std::string& name) const { return (scratch_ / "work" / name).string(); }

private:
    TestSupport::ScratchFolder scratch_{"vandor-app"};
};

inline std::string readText(const std::string& path) {
    return TestSupport::readFile(path);
}

inline void writeText(const std::string& path, const std::string& text) {
    TestSupport::writeFile(path, text);
}

// A test of the main window: its application is made with `dialogs`, which record the message boxes
// instead of showing them and answer what the test sets.
class MainWindowTest : public testing::Test {
protected:
    AppScratch scratch;
    TestDialogs dialogs;
    std::vector<std::string>& messages = dialogs.messages;
};

// An edit the undo buffer records, so that the drawing counts as changed.
inline void addRecordedFigure(CLumasetApp& app) {
    auto* figure = new RectPrim(app.document);
    figure->geometry = {10, 10, 50, 30};
    figure->SetId(app.document.NewElementId());
    app.document.AddPrim(figure);
    std::unique_ptr<CadPrim> after = figure->Clone(app.document.primList);
    after->SetDetachedCopy(true);
    app.document.undoBuffer->Record(nullptr, std::move(after), nullptr, nullptr);
}
