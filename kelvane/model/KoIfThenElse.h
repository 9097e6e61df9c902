// if (condition) statement else statement. Both statements are always blocks. An else block whose only
// statement is another if statement continues an if/else-if chain, which is drawn as one box.
#pragma once

#include "model/KoConditional.h"

class KoBlock;

class KoIfThenElse : public KoConditional {
public:
    KO_CLASS(KoIfThenElse, KoConditional)
    KO_INSTANCE_LIST(KoIfThenElse)

    // The lines are those of the if and else keywords; the statement owns the condition and both blocks.
    KoIfThenElse(KoProgram& program, int ifLine, int elseLine, KoExpression* condition, KoBlock* thenBlock,
                 KoBlock* elseBlock, KoInstruction* container);
    // The copy owns clones of the condition and both blocks and shares the chain.
    KoIfThenElse(const KoIfThenElse& other);
    ~KoIfThenElse() override;

    KoInstruction* clone() const override { return new KoIfThenElse(*this); }
    // The if text, then "else" directly followed by the else block.
    SourceText& printSource(SourceText& os) override;
    // Both blocks get the same container as the statement.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    // The line of the if keyword; the statement base's own line stays 0.
    int getLine() override { return ifLine_; }

    KoBlock* thenBlock() const { return thenBlock_; }
    KoBlock* elseBlock() const { return elseBlock_; }
    int ifLine() const { return ifLine_; }
    int elseLine() const { return elseLine_; }

private:
    int ifLine_;
    int elseLine_;
    KoBlock* thenBlock_; // owned; its container is the statement's container
    KoBlock* elseBlock_; // owned; likewise
};
