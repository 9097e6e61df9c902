#include "AnalyserParseActions.h"

#include "OutlineParseActions.h"

ParseActions& analyserParseActions() {
    static ParseActions* actions = new OutlineParseActions;
    return *actions;
}
