/*
 * A function-local static gives each caller the same parse actions object.
 */
#include "building/AnalyserParseActions.h"

#include "building/ModelParseActions.h"

ParseActions& analyserParseActions() {
    static ParseActions* actions = new ModelParseActions;
    return *actions;
}
