// The subsystem that holds each statement body and each system the converter made, by the key its contents
// are filed under. A call's subsystem files its callee's diagram too, but the callee is a function of its
// own, called from anywhere, even from itself: walking up from a body must stop at its function's diagram,
// never go on into a caller.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

class Conversion;

std::unordered_map<std::string, size_t> statementParents(const Conversion& model);

// The diagram of the function whose statements hold `system`: the first, walking up `parents`, that no
// statement subsystem holds.
std::string functionDiagram(const Conversion& model, const std::unordered_map<std::string, size_t>& parents,
                            std::string system);
