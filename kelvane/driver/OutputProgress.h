// The progress line written before each output stage of a file or a function. The texts stand here in
// UTF-8 and are written in the ANSI code page, which the workbench reads the progress file in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Replaces progress_file.txt with `utf8Template`, each "%s" taking the next of `names` (texts in the ANSI
// code page, written as they are).
void reportOutputStage(std::string_view utf8Template, std::initializer_list<std::string_view> names);

// The text reportOutputStage writes, without its line break.
std::string outputStageText(std::string_view utf8Template, std::initializer_list<std::string_view> names);
