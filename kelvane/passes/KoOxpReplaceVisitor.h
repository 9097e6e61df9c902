// Puts the value of a folded operator node in its place, in the node that holds it: the condition of an
// if statement, the right side of an assignment (not a definition's initialiser), an operand of an
// operator, or the operand of ! and ~. Other holders keep the node. The folded node is deleted with its
// operands, which the pass's walk then skips.
#pragma once

#include "model/KoVisitor.h"
#include "passes/IntegerConstant.h"

#include <ostream>
#include <unordered_set>

class KoProfiler;

class KoOxpReplaceVisitor : public virtual KoVisitor {
public:
    // `removed` collects the nodes deleted with the folded one, which the pass must not visit any more;
    // a replacement is reported to `pass` and traced on `trace`.
    KoOxpReplaceVisitor(KoProfiler& pass, std::ostream& trace,
                        std::unordered_set<const KoExpression*>* removed, KoExpression* expression,
                        IntegerConstant value);

    void visitKoIfThen(KoIfThen* node) override;
    void visitKoIfThenElse(KoIfThenElse* node) override;
    void visitKoAssignment(KoAssignment* node) override;
    void visitKoMult(KoMult* node) override;
    void visitKoDiv(KoDiv* node) override;
    void visitKoModulo(KoModulo* node) override;
    void visitKoAdd(KoAdd* node) override;
    void visitKoMinus(KoMinus* node) override;
    void visitKoLShift(KoLShift* node) override;
    void visitKoRShift(KoRShift* node) override;
    void visitKoLower(KoLower* node) override;
    void visitKoGreater(KoGreater* node) override;
    void visitKoLowerEq(KoLowerEq* node) override;
    void visitKoGreaterEq(KoGreaterEq* node) override;
    void visitKoEqual(KoEqual* node) override;
    void visitKoNotEqual(KoNotEqual* node) override;
    void visitKoAnd(KoAnd* node) override;
    void visitKoXor(KoXor* node) override;
    void visitKoOr(KoOr* node) override;
    void visitKoAndAnd(KoAndAnd* node) override;
    void visitKoOrOr(KoOrOr* node) override;
    void visitKoNot(KoNot* node) override;
    void visitKoComplement(KoComplement* node) override;

    void replaceBinary(KoBinary* holder);
    void replaceUnary(KoUnary* holder);
    // Marks the node and, through operators, its operands as removed from the pass's walk.
    void removeExpression(KoExpression* node);

    // The folded node; null once it has been replaced and deleted.
    KoExpression* expression() const { return expression_; }

private:
    // Deletes the folded node and gives back the new constant.
    KoExpression* takeOver();

    KoProfiler& pass_;
    std::ostream& trace_;
    std::unordered_set<const KoExpression*>* removed_; // the pass's, not owned
    KoExpression* expression_;
    IntegerConstant value_;
};
