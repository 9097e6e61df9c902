// The GUI's string table: each text under an even id in Japanese and under the next odd id in English.
#pragma once

#include "app/AppCommand.h"

#include <string>

enum AppStringId {
    AppString_ReadOnlyOverwrite = 61206,
    AppString_SaveQuestion = 61208,
    AppString_OverwriteQuestion = 61212,
    AppString_ClickZoomPosition = 61218,
};

// The text of the pair `evenId` in the chosen language; an empty string for an unknown id.
std::string appString(int evenId, bool japanese);
// A command's button tip in the chosen language; empty when the command has none.
std::string appCommandTip(AppCommand command, bool japanese);
