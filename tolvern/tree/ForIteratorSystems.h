// The systems that hold a ForIterator block: the contents of the model's for iterator subsystems. The
// fix-up leaves such a subsystem's layout and port blocks as they are, and the writer numbers the ports of
// the lines into one after its inputs. A subsystem is one by what it holds, never by its name, which a
// node's text can make anything (`"For Iterator\nSubsystem"[i]` names the block of an element).
#pragma once

#include "conversion/Conversion.h"
#include "conversion/Element.h"

#include <string>
#include <unordered_set>

class ForIteratorSystems {
public:
    // Takes the model as it stands: an iterator added later is not known.
    explicit ForIteratorSystems(const Conversion& model);

    // Whether any system holds a ForIterator block; none does where every loop is a While Iterator frame.
    bool empty() const { return systems_.empty(); }
    // Whether the SubSystem block files a ForIterator block among its contents.
    bool holdsIterator(const BlockPart& subsystem) const;

private:
    std::unordered_set<std::string> systems_;
};
