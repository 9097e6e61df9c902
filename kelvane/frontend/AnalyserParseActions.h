// The parse actions the analyser program parses with.
#pragma once

#include "ParseActions.h"

// The one set of actions of the process, created on first use and never freed. Until the actions that
// build the program model are part of the analyser, these are the outline actions: syntax checks and
// the call list only.
ParseActions& analyserParseActions();
