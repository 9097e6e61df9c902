// An array's dimensions as C text, which the analyser hands to the converter: the file's tables in their
// hand-off file, a function's own arrays in their declare comments.
#pragma once

#include <string>

class KoType;

// "[3]" for int t[3], "[2][3]" for int m[2][3], in the order the declaration writes them, each a number
// where it is a constant expression of integers ("[6]" for t[N + 1]); "[]" for a
// dimension left out; empty for a type that is no array. Qualifiers are looked through.
std::string arrayDimensions(const KoType* type);
