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

    explicit KoIfElseIfElse(KoProgram& program, KoInstruction* container);
    // The same branches (bodies and conditions shared) under the same container.
    KoIfElseIfElse(const KoIfElseIfElse& other);
    // The bodies and conditions belong to the if statements the chain was made from.
    ~KoIfElseIfElse() override;

    KoInstruction* clone() const override { return new KoIfElseIfElse(*this); }
    SourceText& printSource(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    int getLine() override;

    // `condition` is null for the final else branch; `line` is that of the branch's if (or else) keyword.
    void addBranch(KoBlock* body, KoExpression* condition, int line);
    int branchCount() const { return static_cast<int>(bodies_.size()); }
    KoBlock* branchBody(int index) const { return bodies_.at(index); }
    KoExpression* branchCondition(int index) const { return conditions_.at(index); }
    int branchLine(int index) const { return lines_.at(index); }
    // The condition of a branch as shown, cut at each "||"; filled by cutConditions.
    const std::vector<std::string>& conditionPieces(int index) const { return conditionPieces_.at(index); }
    // Cuts every branch's box text at each "||".
    void cutConditions();
    // Whether the conditions were cut since the last branch was added.
    bool hasConditionPieces() const { return conditionPieces_.size() == bodies_.size(); }

private:
    std::vector<KoBlock*> bodies_;          // not owned
    std::vector<KoExpression*> conditions_; // not owned; null for the final else branch
    std::vector<int> lines_;
    std::vector<std::vector<std::string>> conditionPieces_; // one list per branch once laid out
};
