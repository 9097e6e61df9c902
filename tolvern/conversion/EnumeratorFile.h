// The analyser's list of the enumerators of one source, "<source stem>.enumerators" beside the diagrams: a
// line per enumerator, its name and its value in decimal separated by a tab. The diagrams and the list of
// the file's variables name an enumerator, never its value.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

// Enumerator name to its value as the model writes a number ("-2").
using EnumeratorTable = std::unordered_map<std::string, std::string>;

// The enumerators of the source (named as the diagrams' node ids give it, its folder left out) read from
// `folder`; none for a source without the file. A line that is no name and whole number is skipped.
EnumeratorTable readEnumeratorFile(const std::string& folder, const std::string& source, size_t sizeLimit);
