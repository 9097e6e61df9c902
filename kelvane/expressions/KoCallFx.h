// A function call: the called expression (as a rule a reference naming the function) and the argument
// expressions. Drawn as one box with a header band holding the function name and one row per argument;
// a call of "abs" is drawn as a small |u| box fed by its argument's box.
#pragma once

#include "expressions/KoCall.h"

class KoBlock;

class KoCallFx : public KoCall {
public:
    KO_CLASS(KoCallFx, KoCall)
    KO_INSTANCE_LIST(KoCallFx)

    // Takes over the called expression and the arguments (the list itself is copied) and becomes their
    // parent.
    KoCallFx(KoProgram& program, KoExpression* function, const RWTPtrDlist<KoExpression>& arguments);
    // The parser's form; the block the call is written in is not needed by the node.
    KoCallFx(KoProgram& program, KoExpression* function, KoBlock* scope,
             const RWTPtrDlist<KoExpression>& arguments);
    // Owns clones of the called expression and of the arguments.
    KoCallFx(const KoCallFx& other);
    ~KoCallFx() override;

    KoExpression* clone() const override { return new KoCallFx(*this); }
    // The called expression, parenthesised unless C binds the call to it as printed, then the arguments
    // in parentheses, separated by ",".
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    // A call stands for no variable.
    KoDef* getDefinition() override { return nullptr; }

    // The name shown for the called function: the called expression's label.
    std::string functionName() const;

    // The called reference; null when the called expression is not a reference (see calledExpression).
    KoCall* function() const;
    KoExpression* calledExpression() const { return function_; }
    RWTPtrDlist<KoExpression>& arguments() { return arguments_; }
    // The argument list becomes a copy of `arguments`; old arguments are neither deleted nor re-parented.
    void setArguments(const RWTPtrDlist<KoExpression>& arguments) { arguments_ = arguments; }

private:
    RWTPtrDlist<KoExpression> arguments_; // owned, in source order
    KoExpression* function_;              // owned
};
