// The Windows font names that drawings and dialogs carry, mapped to the installed fonts of the same
// design, so that texts keep the widths their frames were made for.
#pragma once

#include <string>

// The installed family that stands for `face` ("MS-Mincho", "ＭＳ Ｐゴシック", "MS PGothic" ...);
// `face` itself when it names no Windows font of the table.
std::string FontFamilies_installed(const std::string& face);

// Registers the table with Qt's font substitution, for the fonts that widgets choose by name.
void FontFamilies_installSubstitutions();
