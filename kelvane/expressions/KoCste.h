// An integer constant: a decimal, octal, hexadecimal or character literal, an enumerator, a constant
// identifier of the prepared sources, or a value made by a pass. The value is the target's 32-bit int;
// the C output keeps the literal as written where there is one, so that neither its type nor its value
// changes.
#pragma once

#include "expressions/KoExpression.h"

#include <cstdint>
#include <memory>
#include <string>

class KoEnumValue;

class KoCste : public KoExpression {
public:
    KO_CLASS(KoCste, KoExpression)
    KO_INSTANCE_LIST(KoCste)

    explicit KoCste(KoProgram& program, int32_t value);
    // Copies the value and the literal as written; not the enumerator or the constant identifier, so a
    // copy prints its literal or number and is drawn as a plain constant.
    KoCste(const KoCste& other);
    ~KoCste() override;

    KoExpression* clone() const override { return new KoCste(*this); }
    // The enumerator (with a "-" when negated), else the literal as written, else the value in decimal.
    SourceText& printSource(SourceText& os) override;
    // The enumerator, else the value in decimal, else for an unsigned literal the literal as written (see
    // shownText).
    RWCString& appendLabel(RWCString& label) override;
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override { setContainerField(container); }
    void accept(KoVisitor& visitor) override;

    // The parser's readings of a token text: a literal, or a constant identifier __vandor_ci<n>_<literal>
    // whose literal part gives the value.
    void parseDecimal(std::string_view text);
    void parseOctal(std::string_view text);
    void parseHex(std::string_view text);
    void parseCharacter(std::string_view text);
    // Takes value and name from the enumerator.
    void setEnumValue(const KoEnumValue* enumerator);
    // The parser's unary minus: the value wraps at 32 bits; the texts follow the sign.
    void negate();

    int32_t value() const { return value_; }
    // Stores a value made by a pass; a different value drops the literal and the enumerator, which no
    // longer stand for it.
    void setValue(int32_t value);
    const std::string& enumeratorName() const;
    const std::string& constantIdentifier() const;
    // The literal as written in the source (its literal part for a constant identifier), empty for a
    // value made by a pass or taken from an enumerator.
    const std::string& sourceText() const { return sourceText_; }
    // The enumerator or the number.
    std::string valueText() const;
    // As labels and boxes show the constant: valueText, but the literal as written where its type is
    // unsigned int or its value beyond an int (3u, 0xFFFFFFF0, 4294967295), which valueText would not
    // tell: C computes `x > 3u` in unsigned, and 0xFFFFFFF0 is 4294967280, not the -16 the target's int
    // holds of it.
    std::string shownText() const;

private:
    // Sets the literal and the identifier from a token text; returns the literal to evaluate.
    std::string takeToken(std::string_view text);

    // The names few constants have, kept apart so that the many plain literals stay small.
    struct Names {
        std::string enumerator;
        std::string constantIdentifier;
    };
    Names& names();
    void clearEnumeratorName();
    void clearConstantIdentifier();

    int32_t value_;
    bool enumeratorNegated_ = false;
    std::string sourceText_;
    std::unique_ptr<Names> names_; // null while both names are empty
};
