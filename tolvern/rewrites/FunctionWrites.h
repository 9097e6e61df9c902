// Which variables each function changes, itself or through the functions it calls, and which each
// statement with a body changes inside it: a call's subsystem shows none of its callee's writes, nor an
// if's or a loop's block those of its bodies, yet a read of a variable drawn before such a statement and
// used after it must see them.
#pragma once

#include "conversion/TextHash.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>

class Conversion;
class StatementTree;

// By function: the stores it changes. Looked up for every call block: hashed, not ordered.
using ChangedStores = std::unordered_map<std::string, std::set<std::string>, TextHasher>;

// By function: the stores its diagrams write that none of them declare, with those of every function it
// calls, directly or not. A function that changes nothing outside its own has an empty set or none.
ChangedStores storesChangedByFunctions(Conversion& model, StatementTree& tree);

// By element: the stores written inside the bodies a block holds (a loop's, a branch's, a case's, a system
// the converter made), by their own blocks, by the calls they make (`changedByFunction`, as above) and in
// the bodies nested in them. Blocks that hold no body that writes are left out.
std::unordered_map<size_t, std::set<std::string>>
storesWrittenInsideHolders(Conversion& model, StatementTree& tree, const ChangedStores& changedByFunction);
