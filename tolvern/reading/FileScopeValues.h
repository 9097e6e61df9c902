// The initial values of the variables of the source files. No diagram draws a file's declarations, so the
// analyser hands them over beside the diagrams, one file per source, "<source stem>.globals": a line per
// variable the source defines, its name, its array dimensions ("[3]", empty for no array) and its
// initialiser as C text (empty for none), separated by tabs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Conversion;

// Reads the hand-off file of each source (names as the diagrams' node ids give them) from `folder` into
// the conversion. A source without one keeps its variables at 0, as a model made before the hand-off.
void readFileScopeValues(Conversion& model, const std::string& folder, const std::vector<std::string>& sources,
                         size_t sizeLimit);

// The model's initial value of a variable of the file: 0 without initialiser, the constant of a scalar
// (also in braces, `{7}`); none for an array given values or an initialiser that is no constant.
std::optional<std::string> fileScopeInitialValue(std::string_view dimensions, std::string_view initialiser);

// The model's value of a scalar constant as C writes it, with its sign and parentheses: "-5" for `(-5)`.
std::optional<std::string> signedConstantValue(std::string_view text);
