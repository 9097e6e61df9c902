// A switch statement: the controlling expression and its case groups. Drawn as one table box: the
// expression on top, then one row group per case group whose statements link to a diagram of their own.
// A copy shares the expression and the groups with the switch it was made from; the last switch that
// holds them deletes them.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;
class KoCases;

class KoSwitch : public KoInstruction {
public:
    KO_CLASS(KoSwitch, KoInstruction)
    KO_INSTANCE_LIST(KoSwitch)

    // The switch takes the expression and the groups and becomes the expression's container; the
    // statement base's container stays null.
    KoSwitch(KoProgram& program, KoExpression* expression, KoCases* cases, KoBlock* enclosingBlock);
    // The copy shares the expression and the groups, and becomes the expression's container.
    KoSwitch(const KoSwitch& other);
    // Deletes the expression and the groups unless a copy still holds them; a copy that shares the
    // expression then becomes its container.
    ~KoSwitch() override;

    KoInstruction* clone() const override { return new KoSwitch(*this); }
    SourceText& printSource(SourceText& os) override;
    // Stores the block as the enclosing block; the case groups follow the switch into it.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    KoExpression* expression() const { return expression_; }
    // Stores the expression and nothing else: the old one is not deleted, the new one keeps its container.
    void setExpression(KoExpression* expression) { expression_ = expression; }
    // The passes' names for the controlling expression.
    KoExpression* selector() const { return expression_; }
    void setSelector(KoExpression* expression) { expression_ = expression; }
    KoCases* cases() const { return cases_; }
    KoBlock* enclosingBlock() const { return enclosingBlock_; }
    // Rows of the table: the head, the expression, and for each group its labels and two statement rows.
    int tableRows() const;

private:
    KoExpression* expression_; // owned, shared with copies; its container is this switch
    KoCases* cases_;           // owned, shared with copies
    KoBlock* enclosingBlock_;  // the block that holds the switch, not owned
};
