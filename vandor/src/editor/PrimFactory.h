// Makes an empty primitive of a type code, for re-creating a deleted primitive from its copy.
#pragma once

#include <memory>

class CadPrim;

// Lines, figures, texts and cornered lines; null for every other type code.
std::unique_ptr<CadPrim> CreatePrimOfType(int type);
