// The files the analyser writes beside its diagrams for each source: "<source stem><ending>", such as
// "pump.globals" and "pump.enumerators".
#pragma once

#include <string>

// The path in `folder` of the source's file of that ending; the source is named as the node ids give it,
// with or without a folder, and without an extension.
std::string handOffFilePath(const std::string& folder, const std::string& source, const std::string& ending);
