// A case body without a break runs on into the next one in C, up to a body that breaks or returns; an action
// subsystem runs only its own body, so the model gives it copies of the bodies it runs on into.
#pragma once

#include "conversion/Conversion.h"
#include "tree/StatementTree.h"

#include <optional>
#include <string>
#include <vector>

// One case body that falls through, as the statement tree tells it: the bodies it runs on into, in order,
// and how it ends.
struct FallThrough {
    const Statement* theSwitch = nullptr; // of the tree
    std::string body;
    std::vector<std::string> into;
    // The return that ends the last body it runs on into, which then ends it too.
    std::optional<Conversion::ReturnInBody> endingReturn;
    // It would run on next into a body whose nested statements return, which the model does not follow.
    bool reachesNestedReturn = false;
};

// The case bodies that fall through, decided on the statement tree alone: which bodies break or return in
// their own statements, and which hold a return deeper down, is what the diagrams' nodes say.
std::vector<FallThrough> fallThroughsOf(StatementTree& tree);

// Gives each case body that falls through the bodies it runs on into. A return copied so is one more return
// of the body it now ends, added to `returns`; a body that would run on into one whose nested statements
// return is reported, as the model does not end the function there.
void addFallThroughBodies(Conversion& model, const std::vector<FallThrough>& fallThroughs,
                          std::vector<Conversion::ReturnInBody>& returns);
