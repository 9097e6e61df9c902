// A continue statement, drawn as a white rounded box.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;

class KoContinue : public KoInstruction {
public:
    KO_CLASS(KoContinue, KoInstruction)
    KO_INSTANCE_LIST(KoContinue)

    explicit KoContinue(KoProgram& program, KoBlock* block);
    KoContinue(const KoContinue& other);
    ~KoContinue() override;

    KoInstruction* clone() const override { return new KoContinue(*this); }
    SourceText& printSource(SourceText& os) override { return os << "continue"; }
    // The block is kept in `block`; the statement base's container stays null.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override { return label.append("continue"); }

    KoBlock* block() const { return block_; }

private:
    KoBlock* block_; // the block listing the statement, not owned
};
