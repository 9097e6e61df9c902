/*
 * Models a switch statement that shares its expression and case groups with its copies. There is
 * no share count: the destructor searches the instance list for other switches that hold the same
 * pointers, so a live switch has to stay on that list. The expression names one switch as its
 * container, and copying moves that role to the copy. Printing and moving the statement pass on to
 * the case groups.
 */
#include "model/KoSwitch.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoVisitor.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoSwitch)

KoSwitch::KoSwitch(KoProgram& program, KoExpression* expression, KoCases* cases, KoBlock* enclosingBlock)
    : KoInstruction(program, nullptr), expression_(expression), cases_(cases),
      enclosingBlock_(enclosingBlock) {
    instanceList().append(this);
    if (expression_)
        expression_->setContainer(this);
}

KoSwitch::KoSwitch(const KoSwitch& other)
    : KoInstruction(other.program(), nullptr), expression_(other.expression_), cases_(other.cases_),
      enclosingBlock_(other.enclosingBlock_) {
    line_ = other.line_;
    instanceList().append(this);
    if (expression_)
        expression_->setContainer(this);
}

KoSwitch::~KoSwitch() {
    if (program().tearingDown())
        return;
    if (enclosingBlock_)
        enclosingBlock_->instructions().remove(this);
    // Taken off the list first, so that the search below sees only other switches and not this
    // one.
    instanceList().remove(this);
    KoSwitch* expressionHolder = nullptr;
    // The two parts are judged separately, because setExpression can give one copy a new
    // expression while the groups stay shared. Deleting the other switch then deletes the old
    // expression but keeps the groups.
    bool casesHeld = false;
    for (KoSwitch* other : instanceList()) {
        if (!expressionHolder && other->expression_ == expression_)
            expressionHolder = other;
        casesHeld = casesHeld || other->cases_ == cases_;
    }
    if (expressionHolder) {
        // A container other than this one is left as it is, for instance when a copy has already
        // taken the role.
        if (expression_->container() == this)
            expression_->setContainer(expressionHolder);
    } else {
        delete expression_;
    }
    if (!casesHeld)
        delete cases_;
}

SourceText& KoSwitch::printSource(SourceText& os) {
    os << "switch(";
    if (expression_)
        expression_->printSource(os);
    os << ")" << '\n' << "{" << '\n';
    if (cases_)
        cases_->printSource(os);
    return os << "}" << '\n';
}

void KoSwitch::setContainer(KoInstruction* container) {
    enclosingBlock_ = container && isKind<KoBlock>(container) ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
    // The groups get the container as passed, even when it is not a block. As copies share them,
    // they follow whichever switch was moved last.
    if (cases_)
        cases_->setContainer(container);
}

void KoSwitch::accept(KoVisitor& visitor) {
    visitor.visitKoSwitch(this);
}

SourceText& KoSwitch::dump(SourceText& os) {
    return os << className() << "(switch)\n";
}

int KoSwitch::tableRows() const {
    // Groups with one and three labels give 2 + (1 + 2) + (3 + 2) = 10 rows; a switch without
    // groups has 2.
    int rows = 2;
    if (cases_)
        for (KoCase* group : cases_->caseGroups())
            rows += group->labelCount() + 2;
    return rows;
}
