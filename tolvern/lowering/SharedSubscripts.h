// C computes a subscript once. A statement that reads and writes the same element (`t[i++] += 2`,
// `t[f()]++`) is drawn as two element nodes of one text, a read and a write, and each would compute the
// subscript again: a subscript that changes a variable or calls a function would then take effect twice,
// and the write land one place further on. Such a pair shares the place the read computed instead: the
// read hands it out on a second output, the write takes it on a second input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Conversion;

// Whether computing the subscript changes something: it steps or assigns a variable, or calls a function.
bool subscriptHasEffects(std::string_view subscript);

// The other element node of the same text in the same statement (its line and first row) of the same system
// as the element `model.elements[index]`, when there is exactly one and the subscript has effects; none
// otherwise.
std::optional<size_t> subscriptPartner(Conversion& model, size_t index, std::string_view subscript);

// Gives the read form built in element `read` a second output handing out the place its subscript
// computed, when the write that shares it was known only after the read was built.
void handOutPlace(Conversion& model, size_t read);

// Makes the Selector `select` of a read in `system` read at the place the write form of the same element
// takes on its second input (`r = t[i++] += 2`), rather than computing the subscript again.
void readAtPlaceTaken(Conversion& model, const std::string& system, size_t select);

// Joins the read's second output to the write's second input once both forms are built: `built` is the
// element just built, as a write when `write`, and `partner` its partner.
void joinSharedSubscript(Conversion& model, size_t built, size_t partner, bool write);
