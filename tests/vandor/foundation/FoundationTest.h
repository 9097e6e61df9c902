// Shared fixture of the foundation-module tests: a fresh error module with a recording user interface.
#pragma once

#include "ErrorsUi.h"
#include "Except3.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class RecordingUi : public Errors_Ui {
public:
    struct Box {
        std::string text;
        std::string title;
        Buttons buttons;
    };

    Answer messageBox(const std::string& text, const std::string& title, Buttons buttons) override {
        boxes.push_back({text, title, buttons});
        return answer;
    }
    void showDetails(const std::string& text) override { details.push_back(text); }

    std::vector<Box> boxes;
    std::vector<std::string> details;
    Answer answer = Answer::Ok;
};

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Errors_reset();
        Errors_setUi(&ui);
    }
    void TearDown() override {
        Errors_setUi(nullptr);
        Errors_reset();
    }

    RecordingUi ui;
};

// The error that `body` reports, handled here; a failure when it reports none.
template <class Body> Errors_Msg reportedBy(Body&& body) {
    try {
        body();
    } catch (const Except3_Error& e) {
        return e.msg();
    }
    ADD_FAILURE() << "no error was reported";
    return Errors_Msg{};
}

// A new empty folder under the temp folder, removed again at the end of the test.
class TempFolder : public TestSupport::ScratchFolder {
public:
    explicit TempFolder(const std::string& name) : TestSupport::ScratchFolder("vandor-" + name) {}

    std::string file(const std::string& name) const { return (*this / name).string(); }
    // Writes a file with exactly these bytes and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        TestSupport::writeFile(file(name), bytes);
        return file(name);
    }
};

inline std::string readBytes(const std::string& path) {
    return TestSupport::readFile(path);
}

std::string fixturePath(const std::string& name);
