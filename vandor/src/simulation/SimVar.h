// One simulation variable: an input driven by a generator, a monitor whose value the running harness sends
// back, or both.
#pragma once

#include "mfc/CString.h"

#include <atomic>

class CSimGraphDlg;

// Kinds of a variable, from the block the variable was taken from.
enum SimVarKind {
    SimVarReturn = 0,    // the function's return value (the variable "return")
    SimVarFileLevel = 1, // a file-level variable (a P block)
    SimVarParameter = 2, // a parameter of the function (a V block)
};

struct SimVar {
    CString name;
    // Written by the mailslot reader while the UI thread reads it: atomic so that no reader sees half a
    // double.
    std::atomic<double> value{0.0};
    bool isInput = false;
    bool isMonitor = false;
    double initialValue = 0.0;
    double increment = 0.0;
    CString generator;
    bool graphWanted = false;
    CSimGraphDlg* graph = nullptr; // not owned: the monitor dialog creates and destroys the window
    bool graphShown = false;
    int kind = SimVarReturn;
};
