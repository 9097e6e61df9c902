// The flat form of a chain if (c1) s1 else if (c2) s2 ... else sn, built by the if-chain grouper for the
// diagram: one branch per condition plus a final branch without one for a trailing else. Drawn as one
// table box whose branches each link to a diagram of their own.
#pragma once

#include "model/KoInstruction.h"

#include <string>
#include <vector>

class KoBlock;

class KoIfElseIfElse : public KoInstruction {
public:
    KO_CLASS(KoIfElseIfElse, KoInstruction)
    KO_INSTANCE_LIST(KoIfElseIfElse)

    explicit KoIfElseIfElse(KoInstruction* container);
    // The same branches (bodies and conditions shared) under the same container.
    KoIfElseIfElse(const KoIfElseIfElse& other);
    // The bodies and conditions belong to the if statements the chain was made from.
    ~KoIfElseIfElse() override;

    KoInstruction* clone() const override { return new KoIfElseIfElse(*this); }
    std::ostream& printSource(std::ostream& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    std::ostream& dump(std::ostream& os) override;
    int getLine() override;
    // Sizes the box, starts a grid row with it and lays out every branch body as a diagram of its own.
    void layout(DrawingContext& context) override;
    // The table box; each branch body's document is written to its own file on the way.
    SvgWriter& drawSvg(SvgWriter& os) override;

    // `condition` is null for the final else branch; `line` is that of the branch's if (or else) keyword.
    void addBranch(KoBlock* body, KoExpression* condition, int line);
    int branchCount() const { return static_cast<int>(bodies_.size()); }
    KoBlock* branchBody(int index) const { return bodies_.at(index); }
    KoExpression* branchCondition(int index) const { return conditions_.at(index); }
    int branchLine(int index) const { return lines_.at(index); }
    // The condition of a branch as shown, cut at each "||"; filled by layout.
    const std::vector<std::string>& conditionPieces(int index) const { return conditionPieces_.at(index); }

private:
    void cutConditions();

    std::vector<KoBlock*> bodies_;          // not owned
    std::vector<KoExpression*> conditions_; // not owned; null for the final else branch
    std::vector<int> lines_;
    std::vector<std::vector<std::string>> conditionPieces_; // one list per branch once laid out
};
