// The print pages: a copy of each diagram of the last opened function (the diagram and its continuation
// pages) with a group the page can scale, and one HTML page per copy that prints itself through the
// browser's own printing when it is loaded. They live in the model's PRINT folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The script every page loads; it defines PrintExe.
extern const char* const printScriptName; // "print.js"
std::string printScriptText();

// The copy of a diagram: every line as it stands, a "<g transform="scale(1)">" line after the line that
// begins with "<svg" and "</g></svg>" in place of the line that begins with "</svg>". Lines are whole,
// however long.
std::string printCopyText(std::string_view diagram);

// The page of the copy at `copyPath`, loading the script at `scriptPath`.
std::string printPageText(const std::string& scriptPath, const std::string& copyPath);

// The diagrams printed for the last opened diagram: the files of its folder whose names begin with its
// name up to its last "." and end in ".svg", in name order. None when the name has no ".".
std::vector<std::string> printedDiagrams(const std::string& lastDiagram);

// Makes `printFolder` (an existing one is kept) and removes what an earlier printing left there: the
// script, diagram copies and pages. Other files stay. False when the folder cannot be made.
bool preparePrintFolder(const std::string& printFolder);

// Writes the copy of `diagram` and its page into `printFolder`; the page's path, or an empty text when
// the diagram cannot be read or a file cannot be written.
std::string writePrintPage(const std::string& diagram, const std::string& printFolder);
