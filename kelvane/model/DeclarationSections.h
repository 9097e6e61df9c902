// The declaration part of a block's C text, shared by nested blocks and files: the enumerations, typedefs,
// structures and unions declared in the block, then its definitions, each written so that declarators
// sharing an untagged type stay one declaration.
#pragma once

#include <functional>
#include "model/SourceText.h"

class KoBlock;

namespace DeclarationSections {

enum class Section { Typedefs = 1, Structures, Unions, Enumerations, Definitions };

// Called before each section is written; files report their output stage there.
using SectionHook = std::function<void(Section)>;

// Writes the enumerations, typedefs, structures and unions of `block`, each declaration followed by " ;".
void printTypes(KoBlock& block, SourceText& os, const SectionHook& beforeSection = {});
// Writes the definitions of `block`: variables followed by " ;", functions as they print themselves.
void printDefinitions(KoBlock& block, SourceText& os, const SectionHook& beforeSection = {});

} // namespace DeclarationSections
