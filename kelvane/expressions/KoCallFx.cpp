/*
 * Represents a function call that owns its called expression and its arguments. The C text and the
 * box label are built separately: printSource keeps the called expression in a form that C can
 * call, while appendLabel works from functionName, the label of that expression. A statement given
 * to the node is passed on to the arguments and the called expression, so the names in them can be
 * bound again.
 */
#include "expressions/KoCallFx.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCallAddress.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoCallFx)

KoCallFx::KoCallFx(KoProgram& program, KoExpression* function, const RWTPtrDlist<KoExpression>& arguments)
    : KoCall(program), arguments_(arguments), function_(function) {
    if (function_)
        function_->setParent(this);
    // The called expression may be null, but every argument must be a real node, here and in the
    // loops of the other methods.
    for (KoExpression* argument : arguments_)
        argument->setParent(this);
    instanceList().append(this);
}

KoCallFx::KoCallFx(KoProgram& program, KoExpression* function, KoBlock*,
                   const RWTPtrDlist<KoExpression>& arguments)
    : KoCallFx(program, function, arguments) {}

KoCallFx::KoCallFx(const KoCallFx& other)
    : KoCall(other), function_(other.function_ ? other.function_->clone() : nullptr) {
    // The arguments are cloned into this node's own list, so destroying one call leaves the
    // other's arguments alone.
    copyExpressionList(other.arguments_, arguments_);
    if (function_)
        function_->setParent(this);
    for (KoExpression* argument : arguments_)
        argument->setParent(this);
    instanceList().append(this);
}

KoCallFx::~KoCallFx() {
    if (program().tearingDown())
        return;
    arguments_.clearAndDestroy();
    delete function_;
    instanceList().remove(this);
}

KoCall* KoCallFx::function() const {
    return function_ && isKind<KoCall>(function_) ? static_cast<KoCall*>(function_) : nullptr;
}

std::string KoCallFx::functionName() const {
    return labelText(function_);
}

// The name as the label gives it would lose the parentheses a cast or a dereference of an operator
// needs ("((fn)p)(x)" must not become "(fn) p(x)"), so the C text prints the called expression itself.
// A call through a dereferenced pointer keeps the dereference: fp[0](x) is no C for a function pointer.
SourceText& KoCallFx::printSource(SourceText& os) {
    // The dereference is tested first, because a base reference with index 0 would otherwise print
    // in subscript form: a call through fp[0] with argument x comes out as (*fp)(x). A cast takes
    // the next branch and becomes ((fn)p)(x); a plain name f prints as f(x).
    if (function_ && isKind<KoCallAddress>(function_) &&
        static_cast<KoCallAddress*>(function_)->isDereference()) {
        static_cast<KoCallAddress*>(function_)->printDereference(os);
    } else if (function_ && !bindsAsPostfixOperand(function_)) {
        os << "(";
        function_->printSource(os);
        os << ")";
    } else if (function_) {
        function_->printSource(os);
    }
    os << "(";
    bool first = true;
    for (KoExpression* argument : arguments_) {
        if (!first)
            os << ",";
        first = false;
        argument->printSource(os);
    }
    return os << ")";
}

RWCString& KoCallFx::appendLabel(RWCString& label) {
    // Only a plain name stands bare in the label, as in f(a,b); any other called expression is
    // enclosed as a whole, even a member access that printSource might leave without extra
    // parentheses.
    if (function_ && !isKind<KoCallVar>(function_))
        label.append("(").append(functionName()).append(")");
    else
        label.append(functionName());
    label.append("(");
    bool first = true;
    for (KoExpression* argument : arguments_) {
        if (!first)
            label.append(",");
        first = false;
        label.append(labelText(argument));
    }
    return label.append(")");
}

SourceText& KoCallFx::dump(SourceText& os) {
    os << className() << "(Call) ";
    return printSource(os) << "\n";
}

void KoCallFx::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    for (KoExpression* argument : arguments_)
        argument->setContainer(container);
    if (function_)
        function_->setContainer(container);
}

void KoCallFx::accept(KoVisitor& visitor) {
    visitor.visitKoCallFx(this);
}
