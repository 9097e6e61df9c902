// A floating constant: a literal, a constant identifier of the prepared sources, or a value made by a
// pass. The value is single precision; the C output keeps the literal as written where there is one
// and otherwise writes the value so that it reads back exactly, always as a floating literal.
#pragma once

#include "expressions/KoExpression.h"

#include <string>

class KoCsteFloat : public KoExpression {
public:
    KO_CLASS(KoCsteFloat, KoExpression)
    KO_INSTANCE_LIST(KoCsteFloat)

    explicit KoCsteFloat(KoProgram& program, float value);
    // Copies the value and the literal as written, not the constant identifier.
    KoCsteFloat(const KoCsteFloat& other);
    ~KoCsteFloat() override;

    KoExpression* clone() const override { return new KoCsteFloat(*this); }
    SourceText& printSource(SourceText& os) override;
    // The value with six decimals ("%f"), which sizes the box.
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override { setContainerField(container); }
    void accept(KoVisitor& visitor) override;

    // The parser's reading of a token text: a literal (a suffix ends the number), or a constant
    // identifier __vandor_cf<n>_<literal> whose literal has "P", "p" and "n" for ".", "+" and "-".
    void parseLiteral(std::string_view text);
    void negate();

    float value() const { return value_; }
    // Stores a value made by a pass; a different value drops the literal as written.
    void setValue(float value);
    const std::string& constantIdentifier() const { return constantIdentifier_; }
    const std::string& sourceText() const { return sourceText_; }

    // The value as a C floating literal that reads back as exactly the same value ("0.5", "1.0",
    // "0.10000000149011612" for 0.1f).
    static std::string roundTripText(float value);
    // The value as a diagram shows it: six significant digits, as a stream writes a number by default,
    // unless that text reads back as another float ("0.00488281" for 0.0048828125f); then the shortest text
    // that reads back as this float, so that whoever reads the diagram computes with the program's value.
    static std::string diagramText(float value);

private:
    float value_;
    std::string constantIdentifier_;
    std::string sourceText_;
};
