// C computes `unsigned` values modulo 2 to the power of their width and stores a value into a `char` or
// `short` by cutting it to that width; the blocks carry no data type and do neither. A function whose model
// computes such a value is reported.
#pragma once

#include <string>

class Conversion;

// Notes a variable declared in the diagram being read, when its type wraps.
void noteDeclaredType(Conversion& model, const std::string& name, const std::string& type);

// Warns about every function that computes arithmetic with an unsigned variable, or stores into a char or
// short variable anything but a constant it holds or a variable of its own type.
void warnWrappingArithmetic(Conversion& model);
