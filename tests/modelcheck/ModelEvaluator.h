// Runs one function's subsystem of a converted model for one step after another, as a simulator would:
// the blocks the converter writes (ports, constants, sums, products, gains, math functions (rem, pow),
// Rounding Functions, DataTypeConversions, Selectors and Assignments of vectors, relational and logic operators, If, SwitchCase and Switch with
// their action subsystems, Merge, While and For iterator subsystems, data stores, calls) in the order their
// data and their priorities give. Every signal is a double unless a block of the model gives it a type (a
// DataTypeConversion, a typed Constant or data store memory, and what computes only in that type); the name
// of a store never says anything about its type. Data stores, Memory blocks and held outputs keep their
// values from one step to the next, as the model's memories do between calls of the function.
// It exists to compare a model with the C it was made from, so everything it cannot run is named rather
// than guessed.
#pragma once

#include "MdlReader.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Values are long doubles so that an integer type's products stay exact; untyped signals hold doubles.
using ModelValue = long double;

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
    std::vector<ModelValue> outputs;
    // What the model computed that the C does not: a call that changed a store, or a division by zero, whose
    // value a Switch or the left input of a Logic AND/OR then set aside (C's ?:, && and || never compute
    // it), or a division by zero at all (C's step ended defined, so it never divided by zero). Empty when
    // the model computed only what it used.
    std::string beyondC;
};

// What a simulation keeps from one step to the next.
struct ModelState {
    ModelState();
    ~ModelState();
    struct Values;
    std::unique_ptr<Values> values;
};

class ModelEvaluator {
public:
    // The model stays owned by the caller and must outlive the evaluator.
    explicit ModelEvaluator(const MdlSection& model);
    ~ModelEvaluator();

    // The first System named after the function (a "#2" copy number aside) that holds a START block, or
    // null.
    const MdlSection* functionSystem(const std::string& function) const;

    // A fresh simulation: every data store at its memory block's InitialValue when first reached.
    std::unique_ptr<ModelState> start() const;
    // One step of the function: its parameters' stores (the memory blocks of its system named after them)
    // are set to `parameters` first, as a caller's inputs would write them.
    EvaluationResult run(ModelState& state, const MdlSection& system,
                         const std::map<std::string, ModelValue>& parameters) const;

    // The data stores whose memory blocks sit at the root of the model: the file's variables, each a
    // vector's values or a scalar's one value.
    std::map<std::string, std::vector<ModelValue>> rootStores(ModelState& state) const;
    // Sets a root store, as a test bench writes a variable before a step: a scalar to values[0], a vector's
    // element i to values[i % values.size()]. Returns what the store then holds, or nothing when no memory
    // block at the root declares it (the model holds no such variable).
    std::optional<std::vector<ModelValue>> setRootStore(ModelState& state, const std::string& name,
                                                        const std::vector<ModelValue>& values) const;

    // What the runs share: the model and each system's blocks in the order they run.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The name without the "#2", "#3" ... that makes a block or system name unique.
std::string withoutCopyNumber(const std::string& name);
