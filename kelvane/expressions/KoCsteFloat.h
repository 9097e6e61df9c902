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
    // The value with six decimals ("%f"), which sizes the box, unless that is not the value the source
    // wrote (see shownText).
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
    // The text of the constant's box: diagramText, unless that is not the value the source wrote (see
    // shownText).
    std::string boxText() const;

private:
    // The value is kept in single precision, but C computes a literal without a suffix in double and one
    // with an f in float: a diagram that showed `usual`, the value's text, where that is not the number the
    // literal means would have its reader compute with another number (3.14159265358979 shown as 3.1415927,
    // 1e-8 as 0.000000 in a condition, 0.1f as the double 0.1). The literal as written is shown instead;
    // always for a float's, whose suffix tells that its value is the float nearest its digits. A value a
    // pass made has no literal and shows as usual.
    std::string shownText(const std::string& usual) const;

    float value_;
    std::string constantIdentifier_;
    std::string sourceText_;
};
