// The case groups of a switch, in source order.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;
class KoCase;

class KoCases : public KoInstruction {
public:
    KO_CLASS(KoCases, KoInstruction)
    KO_INSTANCE_LIST(KoCases)

    // `enclosingBlock` is the block being parsed; the statement base's container stays null.
    explicit KoCases(KoProgram& program, KoBlock* enclosingBlock);
    // A copy of the list alone takes the enclosing block and starts without groups.
    KoCases(const KoCases& other);
    ~KoCases() override;

    KoInstruction* clone() const override { return new KoCases(*this); }
    SourceText& printSource(SourceText& os) override;
    // Stores the block as the enclosing block and makes it the container of every group's statements,
    // as an if statement does with its branches.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    void add(KoCase* group) { caseGroups_.append(group); }
    const RWTPtrDlist<KoCase>& caseGroups() const { return caseGroups_; }
    KoBlock* enclosingBlock() const { return enclosingBlock_; }

private:
    RWTPtrDlist<KoCase> caseGroups_; // owned
    KoBlock* enclosingBlock_;        // not owned
};
