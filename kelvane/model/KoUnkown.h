// A statement held only as its source text: one the scanner passed on as text or one the grammar
// rejected. Printed back unchanged and drawn as a red box marked UNKNOWN!.
#pragma once

#include "model/KoInstruction.h"

class KoUnkown : public KoInstruction {
public:
    KO_CLASS(KoUnkown, KoInstruction)
    KO_INSTANCE_LIST(KoUnkown)

    KoUnkown(KoProgram& program, KoInstruction* container, const RWCString& text);
    KoUnkown(const KoUnkown& other);
    ~KoUnkown() override;

    KoInstruction* clone() const override { return new KoUnkown(*this); }
    SourceText& printSource(SourceText& os) override { return os << text_; }
    RWTPtrDlist<KoExpression> getExpressions() override { return RWTPtrDlist<KoExpression>(); }
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override { return label.append(text_.str()); }

    const RWCString& text() const { return text_; }
    // A goto ("goto L") or a label ("L:"), kept as its text so that the optimised source jumps as the
    // source did. No statement may be moved, merged or removed across one.
    bool isJumpOrLabel() const;

private:
    RWCString text_;
};
