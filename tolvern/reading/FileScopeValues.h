// The initial values and types of the variables of the source files, and the result types of their
// functions. No diagram draws a file's declarations, so the analyser hands them over beside the diagrams,
// one file per source, "<source stem>.globals": a line per variable the source defines, its name, its array
// dimensions ("[3]", empty for no array), its initialiser as C text (empty for none) and its arithmetic
// type ("int", "unsigned char"; empty for none), separated by tabs; then lines that begin with a tab and
// name their kind: "typedef", a typedef name and the type it names, "result", a function and its
// result type, and "local", a function, one of its variables the diagrams declare "void" and its
// arithmetic type (one named by typedef, say). A file without the types (from an older analyser) still reads, its types unknown.
#pragma once

#include "conversion/EnumeratorFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Conversion;

// Reads the hand-off file of each source (names as the diagrams' node ids give them) from `folder` into
// the conversion. A source without one keeps its variables at 0, as a model made before the hand-off. An
// initialiser that names an enumerator takes its value from the source's list of enumerators.
void readFileScopeValues(Conversion& model, const std::string& folder, const std::vector<std::string>& sources,
                         size_t sizeLimit);

// The model's initial value of a variable of the file: 0 without initialiser, the constant of a scalar
// (also in braces, `{7}`); for a table of one dimension its elements as a vector ("[4 5 6]", "zeros(1,3)"),
// those its list leaves out at 0; none for an initialiser that is no constant, or another shape of array.
// A constant may be an enumerator of `enumerators`.
std::optional<std::string> fileScopeInitialValue(std::string_view dimensions, std::string_view initialiser,
                                                 const EnumeratorTable& enumerators = {});

// The value of the variable's shape with every element 0, with which the model starts it when its initial
// value is unknown (and a function's own array without initialiser): "0" for a scalar, "zeros(1,3)" for a
// table; none for an array of another shape.
std::optional<std::string> fileScopeZeroValue(std::string_view dimensions, std::string_view initialiser);

// The model's value of a scalar constant as C writes it, with its sign and parentheses: "-5" for `(-5)`,
// "2" for `-LOW` where `enumerators` gives LOW the value -2.
std::optional<std::string> signedConstantValue(std::string_view text, const EnumeratorTable& enumerators = {});
