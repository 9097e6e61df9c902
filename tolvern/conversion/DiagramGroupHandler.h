// Where the diagram reader hands what it reads, as it reads it: each diagram group once it closes, and what
// the declare comments between the groups say. The reader knows the diagram's syntax only; what a group
// becomes in the model is the handler's business, which the run hands the reader.
#pragma once

#include <string>

class Conversion;

// What the lowering of a closed group says of the statement the group stands for, which only the lowering
// decides.
struct LoweredGroup {
    // An if chain built as an If whose else output runs the If of the chain's later branches (a later
    // condition has effects that C makes only where the conditions before it fail): what follows the chain
    // then runs after some outputs of each If only, as after a chain with an else.
    bool chainGoesOnUnderElse = false;
};

class DiagramGroupHandler {
public:
    virtual ~DiagramGroupHandler() = default;

    // An outermost or nested group closed: its records are the first `model.svg_tag_cnt` of
    // `model.tag_records` (record 0 the group with its parsed id).
    virtual LoweredGroup groupClosed(Conversion& model) = 0;
    // A declare comment: the diagram declares the variable `name` with the storage word, the type and the
    // array dimensions of the comment, and `zeroValue` is the array's shape with every element 0 (empty for
    // none).
    virtual void variableDeclared(Conversion& model, const std::string& name, const std::string& storage,
                                  const std::string& type, const std::string& dimensions,
                                  const std::string& zeroValue) = 0;
    // The comment that closes the initialiser of the variable `name`.
    virtual void initialiserClosed(Conversion& model, const std::string& name) = 0;
};
