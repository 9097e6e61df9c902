/*
 * Manages the expression list of a statement and turns it into text in two forms, one for source
 * and one for diagrams and labels. The statement is the container of its expressions and deletes
 * them, so constructors, copying and addExpression all have to keep list and container in step.
 */
#include "model/KoExprInstr.h"

#include "expressions/KoExpression.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoExprInstr)

KoExprInstr::KoExprInstr(KoProgram& program, KoInstruction* container,
                         const RWTPtrDlist<KoExpression>& expressions)
    : KoInstruction(program, container), expressions_(expressions) {
    adoptExpressions();
    instanceList().append(this);
}

KoExprInstr::KoExprInstr(const KoExprInstr& other) : KoInstruction(other) {
    // The base copy does not bring the expressions; they are copied into this object's own list,
    // so that the two destructors never delete the same expression.
    copyExpressionList(other.expressions_, expressions_);
    adoptExpressions();
    instanceList().append(this);
}

KoExprInstr::~KoExprInstr() {
    // While the program is being torn down, neither the expressions nor the instance list is
    // touched here.
    if (program().tearingDown())
        return;
    expressions_.clearAndDestroy();
    instanceList().remove(this);
}

// Each expression of a list in parentheses of its own, "(a = 1),(b = 2)": the grammar reads a comma
// between the expressions of a statement or a for header, never inside parentheses.
SourceText& KoExprInstr::printSource(SourceText& os) {
    bool first = true;
    for (KoExpression* expression : expressions_) {
        if (!first)
            os << ",";
        first = false;
        os << "(";
        expression->printSource(os);
        os << ")";
    }
    return os;
}

SourceText& KoExprInstr::printDiagramText(SourceText& os) {
    if (expressions_.isEmpty())
        return os;
    os << "(";
    bool first = true;
    for (KoExpression* expression : expressions_) {
        if (!first)
            os << ",";
        first = false;
        expression->printSource(os);
    }
    return os << ")";
}

void KoExprInstr::accept(KoVisitor& visitor) {
    visitor.visitKoExprInstr(this);
}

SourceText& KoExprInstr::dump(SourceText& os) {
    os << className() << "(ExprInstr)\n";
    for (KoExpression* expression : expressions_)
        expression->dump(os);
    return os;
}

// Builds the same shape as printDiagramText, but from each expression's label text; an empty list
// adds nothing, not even "()".
RWCString& KoExprInstr::appendLabel(RWCString& label) {
    if (expressions_.isEmpty())
        return label;
    label.append("(");
    bool first = true;
    for (KoExpression* expression : expressions_) {
        if (!first)
            label.append(",");
        first = false;
        expression->appendLabel(label);
    }
    return label.append(")");
}

// The expression must not be null, and ownership passes to this statement, whose destructor
// deletes it.
void KoExprInstr::addExpression(KoExpression* expression) {
    expressions_.append(expression);
    expression->setContainer(this);
}
