// Runs one function's subsystem of a converted model for one step, as the model means it: the blocks the
// converter writes (ports, constants, sums, products, gains, math functions (rem, pow), floor, relational and
// logic operators, If, SwitchCase and Switch with their action subsystems, Merge, While and For iterator
// subsystems, data stores, calls) in the order their data and their priorities give. It exists to compare a
// model with the C it was made from, so everything it cannot run is named rather than guessed.
#pragma once

#include "CType.h"
#include "MdlReader.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct EvaluationResult {
    enum class Status {
        Done,        // the step ended
        Endless,     // a loop went past the iteration limit
        Unsupported, // a block the evaluator does not run
        Fault,       // the model reads what does not exist (a store no memory defines, an undriven input)
    };
    Status status = Status::Done;
    std::string reason;
    // The function system's outputs by port number, 1 first.
    std::vector<CValue> outputs;
    // Every data store that no memory block of the function or above it defines, after the step.
    std::map<std::string, CValue> globals;
};

// The C types of what the data stores stand for: a store takes the type of the variable it is named
// after, in the function whose system (or a call's copy of it) defines its memory, else of the global.
// A store of neither (the converter's own flags) keeps the type of what was written last.
struct ModelTypes {
    std::map<std::string, CType> globals;
    std::map<std::string, std::map<std::string, CType>> variables; // function -> parameter or local -> type
    std::map<std::string, CType> results;                          // function -> its result's type
};

class ModelEvaluator {
public:
    // The model stays owned by the caller and must outlive the evaluator.
    explicit ModelEvaluator(const MdlSection& model);
    ~ModelEvaluator();

    // The first System named after the function (a "#2" copy number aside) that holds a START block, or
    // null.
    const MdlSection* functionSystem(const std::string& function) const;

    // The names of the data stores that blocks of the system or below read or write without a memory
    // block of theirs or of an enclosing system of the function: the function's globals.
    std::set<std::string> globalStores(const MdlSection& system) const;
    // The names of the memory blocks placed directly in the system: the function's parameters and locals.
    std::set<std::string> localStores(const MdlSection& system) const;

    // One step of the function: its parameters' memories start at `parameters`, the globals at `globals`.
    // Every block computes in the C type of its operands (ModelTypes), as the C does.
    EvaluationResult run(const MdlSection& system, const std::map<std::string, CValue>& parameters,
                         const std::map<std::string, CValue>& globals, const ModelTypes& types) const;

    // What the runs share: the model and each system's blocks in the order they run.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The name without the "#2", "#3" ... that makes a block or system name unique.
std::string withoutCopyNumber(const std::string& name);
