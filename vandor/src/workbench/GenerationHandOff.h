// Where a model generation hands its result: the application takes the main diagram to open and the
// source of the function to simulate. Called on the generation's worker thread.
#pragma once

#include "mfc/CString.h"

class GenerationHandOff {
public:
    virtual ~GenerationHandOff() = default;
    // An empty diagram: nothing was generated to open.
    virtual void handOffGeneratedModel(const CString& mainDiagram, const CString& mainSource) = 0;
};
