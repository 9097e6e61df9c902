// The systems the converter makes of its own, each told once, where it is made, with the system it is made
// in: a condition's or an operand's subsystem, a shift's, an array element's access, a loop's frame, a
// branch or a loop body no diagram draws, the rest after a return or an exit, a guard, a conditional action.
// None is a diagram the user drew: a warning about what one holds names the diagram around it, and a walk
// up from a statement inside one goes through the block that holds it (tree/StatementTree.h asks here).
// The conversion keeps them to the end of the run, as the writer's warnings still ask after the statement
// tree is gone.
#pragma once

#include "conversion/SharedText.h"
#include "conversion/StableTable.h"
#include "conversion/TextHash.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MadeSystems {
public:
    // What a made system computes, where a later pass treats it apart from the others: an operand's
    // arithmetic is typed as the value it stands for, a shift's inside is left as it is, and a value of
    // `?:` computed in a branch of its own is converted to the type of the two values. A diagram's
    // name, which keys a body or a call (the diagrams of a source "shift register.c"), may spell the same
    // words as such a key, so the kind is told, never read from the key.
    enum class Kind : uint8_t { Other, Operand, Shift, Choice };

    // `inside` is made in the system `around`. A key told again keeps what it was told first.
    void add(const SharedText& inside, const SharedText& around, Kind kind = Kind::Other);

    bool isMade(const std::string& system) const { return records_.find(system) != nullptr; }
    bool isOperand(const std::string& system) const { return kindOf(system) == Kind::Operand; }
    bool isShift(const std::string& system) const { return kindOf(system) == Kind::Shift; }
    bool isChoice(const std::string& system) const { return kindOf(system) == Kind::Choice; }

    // The drawn diagram that holds `system`: the system itself unless the converter made it, else the
    // diagram of the system it was made in.
    std::string diagramOf(const std::string& system) const;

private:
    struct Record {
        // Where it was made: a pass that later moves its block moves it within the same diagram.
        SharedText around;
        Kind kind = Kind::Other;
    };

    // The kind of a made system; Other for any other system too.
    Kind kindOf(const std::string& system) const;

    // Keyed by the text the elements inside name as their system, shared with them: a model makes a system
    // for nearly every condition, loop and operand with arithmetic, and keeps them to the end of the run.
    struct SharedKeying {
        using View = const std::string&;
        static uint64_t tag(const std::string& text) { return textHash(text); }
        static bool same(const SharedText& key, const std::string& text) { return key.str() == text; }
        // The hash's bits are mixed already.
        static uint64_t spread(uint64_t hash) { return hash; }
    };
    StableTable<SharedText, Record, SharedKeying> records_;
};
