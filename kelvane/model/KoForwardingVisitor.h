// A visitor whose every operation passes the node on to the operation of its base kind, so that a
// visitor overriding, say, only visitKoExpression and visitKoInstruction sees every expression and every
// statement. visitKoInstruction and visitKoExpression end every chain; type kinds, enumerations and
// unreadable statements are not passed on.
#pragma once

#include "KoVisitor.h"

class KoForwardingVisitor : public KoVisitor {
public:
    void visitKoComment(KoComment* node) override;
    void visitKoExprInstr(KoExprInstr* node) override;
    void visitKoCall(KoCall* node) override;
    void visitKoReturn(KoReturn* node) override;
    void visitKoContinue(KoContinue* node) override;
    void visitKoBreak(KoBreak* node) override;
    void visitKoDefVar(KoDefVar* node) override;
    void visitKoDef(KoDef* node) override;
    void visitKoCallVar(KoCallVar* node) override;
    void visitKoBlock(KoBlock* node) override;
};
