// The preprocessor's messages told about the user's files. gcc reads the prepared copy of a file in
// M/TEMP: the Define header's include on its first line, the system includes left out. Its messages name
// that copy and a line of it; the user edits the file of the source folder, where that line is another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PreparedFile {
    std::string preparedPath; // M/TEMP/<name>
    std::string sourcePath;   // <source folder>/<name>
    // The source line of each line of the copy (index 0 for line 1); 0 for the line the copy added.
    std::vector<int> sourceLines;
};

// The line map of a prepared copy made from `source` (whose lines are the user's file's lines): the
// copy's first line is the added include, each further line the next source line it equals.
std::vector<int> preparedLineSources(std::string_view source, std::string_view prepared);

// `log` with every "<prepared path>:<line>" written "<source path>:<source line>" and every other mention
// of a prepared path written as its source path. A line the copy added keeps the copy's name and line.
std::string pointAtSources(std::string_view log, const std::vector<PreparedFile>& files);
