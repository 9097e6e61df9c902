// What makes a converted model sound before anything runs, beyond loading: in every system of a function,
// each input of each block is driven by exactly one line, the Outport blocks are numbered 1..n without gaps
// or repeats, and no computed value is left unconnected. Problems are kept by the function whose top-level
// subsystem holds them (calls' copies of other functions included); the empty name holds the rest.
#pragma once

#include "MdlReader.h"

#include <map>
#include <string>
#include <vector>

std::map<std::string, std::vector<std::string>> structureProblems(const MdlSection& model);
