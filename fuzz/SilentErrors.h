// The GUI's error reports in a fuzz target: expected there, so nothing is shown.
#pragma once

#include "Errors.h"
#include "ErrorsUi.h"

class SilentErrors : public Errors_Ui {
public:
    Answer messageBox(const std::string&, const std::string&, Buttons) override { return Answer::Ok; }
    void showDetails(const std::string&) override {}

    // Installs one silent interface for the whole process.
    static void install() {
        static SilentErrors silent;
        Errors_setUi(&silent);
    }
};
