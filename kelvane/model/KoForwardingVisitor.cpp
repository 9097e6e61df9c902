#include "KoForwardingVisitor.h"

#include "KoBlock.h"
#include "KoBreak.h"
#include "KoCallVar.h"
#include "KoComment.h"
#include "KoContinue.h"
#include "KoDefVar.h"
#include "KoExprInstr.h"
#include "KoReturn.h"

void KoForwardingVisitor::visitKoComment(KoComment* node)
{
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoExprInstr(KoExprInstr* node)
{
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoCall(KoCall* node)
{
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoReturn(KoReturn* node)
{
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoContinue(KoContinue* node)
{
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoBreak(KoBreak* node)
{
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoDefVar(KoDefVar* node)
{
    visitKoDef(node);
}
void KoForwardingVisitor::visitKoDef(KoDef* node)
{
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoCallVar(KoCallVar* node)
{
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoBlock(KoBlock* node)
{
    visitKoInstruction(node);
}
