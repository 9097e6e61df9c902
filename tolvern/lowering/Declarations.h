// What the declare comments of a diagram say that its data stores alone do not.
//
// A static variable of a function starts with its initialiser's value once, before the program runs; the
// analyser draws that initialiser as an assignment right after the variable's declare comment, closed by
// a comment that names the variable, which the model would run at every call. A constant initialiser
// becomes the initial value of the variable's data store and its assignment is taken out (an array's list
// in braces, drawn as the writes of its elements, becomes a vector of them); any other is reported. An
// initialiser in braces whose values the analyser does not draw is a write fed by nothing: that write is
// taken out and reported.
//
// An array of one dimension the declare comment sizes starts, without initialiser, as a vector of 0s of its
// size, so that its elements are the model's as they are C's; one of more dimensions, or of a size that is
// no number, is kept in one value and reported.
//
// A variable declared again in a plain inner block `{ ... }` is drawn in the diagram of the outer one: both
// are one data store there, so the inner one's writes change the outer one. Such a function is reported.
#pragma once

#include <string>

class Conversion;
class GroupRecords;

// Notes a variable that the diagram being read declares, with the storage word, the type and the array
// dimensions of its declare comment, and the value of the array's shape with every element 0 (empty for
// none).
void noteDeclaration(Conversion& model, const std::string& name, const std::string& storage,
                     const std::string& type, const std::string& dimensions, const std::string& zeroValue);

// Looks at each group read: the boxes of the variable declared last, or of its elements, that may
// receive its initialiser.
void noteInitialisation(Conversion& model, const GroupRecords& group);

// The comment that closes the initialiser of the variable `name`: the boxes noted since its declaration
// are its initialiser's.
void noteInitialised(Conversion& model, const std::string& name);

// Moves the constant initialisers of the static variables into their memories; takes out the writes of
// initialisers in braces; starts an array without initialiser at its elements' 0; warns about both kinds of
// initialiser it cannot keep, about the arrays kept in one value and about the variables declared twice in
// one diagram.
void applyDeclarations(Conversion& model);
