// Told by the passes that make systems of their own, as they make them: which SubSystem block holds each.
// A condition's or an operand's subsystem, a loop's frame, the rest after a return or an exit, a guard, a
// conditional action, a copy of a statement: none is a body a statement's links name, yet a walk up from a
// statement inside one goes through it. The lowering and the rewrites are handed this and not the tree.
#pragma once

#include <cstddef>

class MadeSystems {
public:
    // The element `block`, just appended, is a SubSystem block that files what it holds under its key; the
    // first block that files a key holds it. Any other element is let be.
    virtual void madeSystem(size_t block) = 0;

protected:
    ~MadeSystems() = default;
};
