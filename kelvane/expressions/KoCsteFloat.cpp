/*
 * Holds a single-precision constant together with the literal it was parsed from, if there is one,
 * and picks a text for each use. parseLiteral and negate update value and literal together, while
 * setValue drops the literal when the value changes. C output takes the literal or else
 * roundTripText; the label and the box each offer their own rendering of the value to shownText,
 * which returns the literal where that rendering would mislead.
 */
#include "expressions/KoCsteFloat.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCsteFunct.h"
#include "model/KoVisitor.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

KO_DEFINE_INSTANCE_LIST(KoCsteFloat)

KoCsteFloat::KoCsteFloat(KoProgram& program, float value) : KoExpression(program), value_(value) {
    instanceList().append(this);
}

KoCsteFloat::KoCsteFloat(const KoCsteFloat& other)
    : KoExpression(other), value_(other.value_), sourceText_(other.sourceText_) {
    instanceList().append(this);
}

KoCsteFloat::~KoCsteFloat() {
    instanceList().remove(this);
}

// C has no literal for NaN or infinity, so these are written as constant divisions, parenthesised
// to stay whole inside a larger expression.
std::string KoCsteFloat::roundTripText(float value) {
    if (std::isnan(value))
        return "(0.0/0.0)";
    if (std::isinf(value))
        return value < 0 ? "(-1.0/0.0)" : "(1.0/0.0)";
    char buffer[64];
    // The float widened to double, in the shortest text that reads back as that double: exact whether
    // the literal ends up in float or in double arithmetic.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    std::string text(buffer, error == std::errc() ? end : buffer);
    // The shortest text of 1.0f is "1", which C would read as an int, so ".0" is added; a text
    // such as "1e+20" is already floating.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

// 1234567.0f has the six-digit text 1.23457e+06, which reads back as 1234570, so the shortest form
// 1234567 is used. The finite test comes first because NaN never compares equal to itself.
std::string KoCsteFloat::diagramText(float value) {
    std::string text = defaultFloat(value);
    if (!std::isfinite(value) || std::strtof(text.c_str(), nullptr) == value)
        return text;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : text;
}

SourceText& KoCsteFloat::printSource(SourceText& os) {
    return os << (sourceText_.empty() ? roundTripText(value_) : sourceText_);
}

RWCString& KoCsteFloat::appendLabel(RWCString& label) {
    // The largest float has 39 digits before the point, so with a sign and six decimals the text
    // fits easily.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value_));
    return label.append(shownText(buffer).c_str());
}

std::string KoCsteFloat::boxText() const {
    return shownText(diagramText(value_));
}

std::string KoCsteFloat::shownText(const std::string& usual) const {
    if (sourceText_.empty())
        return usual;
    const char suffix = sourceText_.back();
    if (suffix == 'f' || suffix == 'F')
        return sourceText_;
    // Read as doubles, as whoever reads the diagram reads the number: the literal without its suffix.
    const bool suffixed = suffix == 'l' || suffix == 'L';
    const std::string digits = suffixed ? sourceText_.substr(0, sourceText_.size() - 1) : sourceText_;
    // For the literal 0.1234567 the label offers 0.123457, a different number, and so shows the
    // literal; for 0.5 it offers 0.500000, which is equal and is kept.
    return std::strtod(usual.c_str(), nullptr) == std::strtod(digits.c_str(), nullptr) ? usual : sourceText_;
}

SourceText& KoCsteFloat::dump(SourceText& os) {
    os << className() << "(Float " << defaultFloat(value_) << ") ";
    return printSource(os) << "\n";
}

void KoCsteFloat::accept(KoVisitor& visitor) {
    visitor.visitKoCsteFloat(this);
}

void KoCsteFloat::parseLiteral(std::string_view text) {
    std::string literal;
    if (splitConstantIdentifier(text, "__vandor_cf", literal)) {
        // An identifier cannot contain a point or a sign, hence the letters: 1P5en2 becomes
        // 1.5e-2. The decoded form is what sourceText_ keeps, so it can be printed as C.
        size_t point = literal.find('P');
        if (point != std::string::npos)
            literal[point] = '.';
        for (char& c : literal)
            if (c == 'p')
                c = '+';
            else if (c == 'n')
                c = '-';
        constantIdentifier_ = std::string(text);
    } else {
        literal = std::string(text);
        constantIdentifier_.clear();
    }
    // The numeric locale is always "C", so strtod reads the point.
    value_ = static_cast<float>(std::strtod(literal.c_str(), nullptr));
    sourceText_ = literal;
}

void KoCsteFloat::negate() {
    value_ = -value_;
    if (sourceText_.empty())
        return;
    if (sourceText_.front() == '-')
        sourceText_.erase(0, 1);
    else
        sourceText_.insert(0, "-");
}

// The comparison is between floats, so a literal 0.1 survives when a pass stores 0.1f.
void KoCsteFloat::setValue(float value) {
    if (value == value_)
        return;
    value_ = value;
    sourceText_.clear();
}
