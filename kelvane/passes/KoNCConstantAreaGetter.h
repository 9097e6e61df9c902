// The constant area of an assignment v = e standing as a statement in a block: the statements after it
// over which v still holds the value just assigned. The scan passes statements that neither write v nor
// jump, nor change what v's reference reads; it looks into nested blocks, branches and loop bodies with
// scans of their own, and a nested construct whose own scan ends early ends this scan. It stops at the
// first statement it cannot pass: a clean stop when v is assigned again, a jump stop otherwise. Given
// the assigned value e too, it also stops where something e reads may change (a write of one of its
// variables, or a call or a write through memory when e reads memory), and it enters a loop only when
// nothing in the loop writes v or what e reads.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoExactComparator.h"

#include "RWTPtrDlist.h"

class KoNCConstantAreaGetter : public KoForwardingVisitor {
public:
    explicit KoNCConstantAreaGetter(KoCall* target, KoExpression* value = nullptr);

    // Whether the value still holds after the node.
    bool check(KoInstruction* statement);
    bool checkExpression(KoExpression* expression);
    // Scans the statements after `statement` in `block` (the whole block when it is null, without
    // climbing out of it). False when the scan cannot be made: no block, or the statement is not one of
    // the block's statements (a for loop's init or step).
    bool scanForward(KoBlock* block, KoInstruction* statement);

    RWTPtrDlist<KoInstruction>& area() { return area_; }
    int jumped() const { return jumped_; }
    // The scan stopped at a statement that assigns the target again.
    bool cleanStop() const { return cleanStop_; }
    // The scan passed every statement of the last block it looked at.
    bool ranToEnd() const { return ranToEnd_; }
    // The scan passed every statement up to the end of the block that declares the target.
    bool reachedScopeEnd() const { return reachedScopeEnd_; }
    KoInstruction* scopeLimit() const { return scopeLimit_; }

    void visitKoInstruction(KoInstruction* statement) override;
    void visitKoUnkown(KoUnkown* statement) override;
    void visitKoBreak(KoBreak* statement) override;
    void visitKoContinue(KoContinue* statement) override;
    void visitKoReturn(KoReturn* statement) override;
    void visitKoComment(KoComment* statement) override;
    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoBlock(KoBlock* block) override;
    void visitKoSwitch(KoSwitch* statement) override;
    void visitKoConditional(KoConditional* statement) override;
    void visitKoLoop(KoLoop* loop) override;

    void visitKoExpression(KoExpression* expression) override;
    void visitKoAssignment(KoAssignment* assignment) override;
    void visitKoModifyingUnary(KoModifyingUnary* reference) override;
    void visitKoCallFx(KoCallFx* call) override;
    void visitKoCast(KoCast* cast) override;
    void visitKoUnary(KoUnary* expression) override;
    void visitKoBinary(KoBinary* expression) override;
    void visitKoQuestion(KoQuestion* expression) override;
    void visitKoCall(KoCall* reference) override;

private:
    void pass() { ok_ = true; }
    void stop() { ok_ = false; }
    void jumpStop() {
        jumped_ = 1;
        ok_ = false;
    }
    // Whether the code may change the target or what the followed value reads.
    bool interferes(const KoAssignmentSafety::Effects& effects, bool countTarget) const;
    // The header checks of a branch or loop: what the target's reference reads against what `written`
    // writes, and whether it writes the target.
    bool headerClashes(KoInstruction* written, KoExpression* condition) const;
    // Whether a fresh scan of the block from its start passes all of it.
    bool nestedScanPasses(KoBlock* block) const;

    RWTPtrDlist<KoInstruction> area_; // not owned
    KoCall* target_;                  // not owned
    KoExpression* value_;             // not owned; may be null
    KoInstruction* scopeLimit_;
    KoDefVar* targetVariable_ = nullptr;
    KoAssignmentSafety::Reads valueReads_;
    bool ok_ = false;
    int jumped_ = 0;
    bool cleanStop_ = false;
    bool ranToEnd_ = false;
    bool reachedScopeEnd_ = false;
    KoComparator plain_;
    KoExactComparator exact_;
};
