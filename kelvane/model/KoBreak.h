// A break statement, drawn as a white rounded box.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;

class KoBreak : public KoInstruction {
public:
    KO_CLASS(KoBreak, KoInstruction)
    KO_INSTANCE_LIST(KoBreak)

    explicit KoBreak(KoProgram& program, KoBlock* block);
    KoBreak(const KoBreak& other);
    ~KoBreak() override;

    KoInstruction* clone() const override { return new KoBreak(*this); }
    SourceText& printSource(SourceText& os) override { return os << "break"; }
    // The block is kept in `block`; the statement base's container stays null.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override { return label.append("break"); }

    KoBlock* block() const { return block_; }

private:
    KoBlock* block_; // the block listing the statement, not owned
};
