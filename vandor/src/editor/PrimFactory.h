// Makes an empty primitive of a type code for a document, for re-creating a deleted primitive from its copy.
#pragma once

#include <memory>

class CadPrim;
class DrawingDocument;

// Lines, figures, texts and cornered lines; null for every other type code.
std::unique_ptr<CadPrim> CreatePrimOfType(int type, DrawingDocument& document);
