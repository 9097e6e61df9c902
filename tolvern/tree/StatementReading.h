// The statement tree filled as the diagrams are read: each closed group that is a statement holding bodies
// (an if chain, a switch, a loop) or leaving one (a break, a continue, a return) goes into the tree with
// what its node says, then on to the handler that lowers it, and the tree notes the elements the lowering
// made for it. The reader hands its groups here instead of to the lowering.
#pragma once

#include "conversion/DiagramGroupHandler.h"
#include "conversion/SharedText.h"
#include "tree/Statement.h"

#include <optional>
#include <string>
#include <vector>

class StatementTree;

// The statement the group just closed stands for, as its records say, with the body diagrams its links
// name in `bodies`; none for a group that neither holds a body nor leaves one.
std::optional<Statement> statementOfGroup(const Conversion& model, std::vector<std::string>& bodies);

class StatementReading : public DiagramGroupHandler {
public:
    StatementReading(StatementTree& tree, DiagramGroupHandler& lowering) : tree_(tree), lowering_(lowering) {}

    LoweredGroup groupClosed(Conversion& model) override;
    void variableDeclared(Conversion& model, const std::string& name, const std::string& storage,
                          const std::string& type, const std::string& dimensions,
                          const std::string& zeroValue) override {
        lowering_.variableDeclared(model, name, storage, type, dimensions, zeroValue);
    }
    void initialiserClosed(Conversion& model, const std::string& name) override {
        lowering_.initialiserClosed(model, name);
    }

private:
    // Takes in the blocks appended since the last look: the last source line a block of the diagram read
    // stands on.
    void noteLines(const Conversion& model);

    StatementTree& tree_;
    DiagramGroupHandler& lowering_; // not owned: the run's lowering
    size_t looked_ = 0;
    SharedText diagram_;
    int32_t lastLine_ = 0;
};
