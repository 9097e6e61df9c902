// The parse actions the analyser program parses with.
#pragma once

#include "parser/ParseActions.h"

// The one set of actions of the process, building the program model; created on first use and never freed.
ParseActions& analyserParseActions();
