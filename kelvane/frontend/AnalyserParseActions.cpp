/*
 * Hands out one shared ModelParseActions object, through the ParseActions interface.
 */
#include "AnalyserParseActions.h"

#include "ModelParseActions.h"

ParseActions& analyserParseActions() {
    static ParseActions* actions = new ModelParseActions;
    return *actions;
}
