// The preprocessing script prepexp.sh in the working folder, run once per source file as
// /bin/sh prepexp.sh <input> <output>. It puts the compiler root's bin folder first on PATH and runs the
// preprocessor without system headers and without predefined macros, keeping comments.
#pragma once

#include <string>
#include <string_view>

// The compiler root of a gcc path: the segments before the first "bin" segment (case-sensitive) that is
// not the file name; without one, the path without its file name; a path of one segment is the root.
std::string prepexpCompilerRoot(std::string_view gccPath);

// The script's text for a compiler root (every value single-quoted).
std::string prepexpScriptText(std::string_view compilerRoot);

// Writes `folder`/prepexp.sh for the gcc path; false when it cannot be written.
bool writePrepexpScript(const std::string& folder, std::string_view gccPath);

// The script's text (as read from prepexp.sh) with the preprocessor keeping its line markers, which name
// the file and line each part of the output comes from.
std::string prepexpLineMarkedText(std::string_view scriptText);
