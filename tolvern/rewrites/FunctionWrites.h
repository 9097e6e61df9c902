// Which of the file's variables each function changes, itself or through the functions it calls: a call's
// subsystem shows none of its callee's writes, yet a read of a variable drawn before the call and used
// after it must see them.
#pragma once

#include <map>
#include <set>
#include <string>

class Conversion;
class StatementTree;

// By function: the stores its diagrams write that none of them declare, with those of every function it
// calls, directly or not. A function that changes nothing outside its own has an empty set or none.
std::map<std::string, std::set<std::string>> storesChangedByFunctions(Conversion& model, StatementTree& tree);
