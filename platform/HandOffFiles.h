// Names of the files through which the GUI, the analyser and the converter hand work to each other. They
// live in the current folder of the analyser and the converter: during a model generation, the
// generation's own folder in the GUI's working folder, so that generations at once never share them.
#pragma once

namespace HandOffFiles {

// Written by the analyser only when a run ended without syntax errors.
inline constexpr const char* analyserReturn = "__vandor_return.txt";
// One line naming the analyser's stage when it stopped.
inline constexpr const char* analyserProgress = "progress_file.txt";
// The analyser's debug log.
inline constexpr const char* analyserDebugProgress = "dprogress_file.txt";
// Syntax errors of the analyser runs of one generation.
inline constexpr const char* syntaxErrors = "error_list.txt";
// The GUI's collection of the stage errors of an "ALL" generation.
inline constexpr const char* allErrors = "all_error_list.txt";
// The list of diagram files handed to the converter.
inline constexpr const char* converterInputs = "input_files";
// The converter stops when this file exists.
inline constexpr const char* converterStop = "killtolvern";
// The converter's progress file.
inline constexpr const char* converterProgress = "progtolvern";
// The preprocessing script, run as /bin/sh prepexp.sh <input> <output>; it stays in the GUI's working folder.
inline constexpr const char* preprocessScript = "prepexp.sh";
// Exists while the constant extraction keeps comments.
inline constexpr const char* commentMarker = "comment_on";

} // namespace HandOffFiles
