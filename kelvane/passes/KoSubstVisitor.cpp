#include "KoSubstVisitor.h"

#include "KoExprInstr.h"
#include "KoExpression.h"
#include "KoReturn.h"

KoSubstVisitor::KoSubstVisitor(KoExpression* replacement, KoExpression* target)
    : replacement_(replacement), target_(target)
{
}

// The target is taken out of the statement's list, so that the caller may delete it.
void KoSubstVisitor::visitKoExprInstr(KoExprInstr* statement)
{
    for (KoExpression*& expression : statement->expressions().std())
        if (expression == target_) {
            expression = replacement_;
            replacement_->setContainer(statement);
            return;
        }
}

void KoSubstVisitor::visitKoReturn(KoReturn* statement)
{
    if (statement->expression() != target_)
        return;
    statement->setExpression(replacement_);
    replacement_->setContainer(statement);
}
