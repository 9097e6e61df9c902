// The stage lines of reportOutputStage stand in UTF-8 in the code and are written in the ANSI code page,
// which the workbench reads the progress file in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class ProgressSink;

// The stage line `utf8Template` to `sink`, each "%s" taking the next of `names` (texts in the ANSI code
// page, written as they are).
void reportOutputStage(ProgressSink& sink, std::string_view utf8Template,
                       std::initializer_list<std::string_view> names);

// The text reportOutputStage writes, without its line break.
std::string outputStageText(std::string_view utf8Template, std::initializer_list<std::string_view> names);
