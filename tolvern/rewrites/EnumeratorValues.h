// The values of the enumerators of the source files. The diagrams draw an enumerator by its name: a case
// label ("case GREEN:"), a constant box, the read of an operand (`c == BLUE`). The analyser hands each
// source's enumerators over beside the diagrams, "<source stem>.enumerators", a line per enumerator, its
// name and its value separated by a tab; this pass writes the numbers into the model.
#pragma once

#include <string>
#include <vector>

class Conversion;

// Reads the hand-off file of each source (names as the diagrams' node ids give them) from `folder`, and
// gives every case label, constant and data store read that names an enumerator of its source the
// enumerator's value.
// A case label that is still no number afterwards (a source without such a file, a name no enumerator of
// the source has) is warned of: the SwitchCase block holds it as text, which matches nothing.
void buildEnumeratorValues(Conversion& model, const std::string& folder, const std::vector<std::string>& sources,
                           size_t sizeLimit);
