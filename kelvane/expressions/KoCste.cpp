/*
 * Holds an integer constant as a 32-bit value beside the texts that can stand for it: an
 * enumerator, a constant identifier and the literal as written. The parse methods pass their token
 * through takeToken, which records the texts and returns the literal that the KoCsteFunct
 * functions then evaluate. Printing and labels try the enumerator first, so code that changes the
 * value must also adjust or drop the texts that no longer match it.
 */
#include "expressions/KoCste.h"

#include "expressions/KoCsteFunct.h"
#include "model/KoEnumValue.h"
#include "model/KoVisitor.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

KO_DEFINE_INSTANCE_LIST(KoCste)

KoCste::KoCste(KoProgram& program, int32_t value) : KoExpression(program), value_(value) {
    instanceList().append(this);
}

KoCste::KoCste(const KoCste& other)
    : KoExpression(other), value_(other.value_), sourceText_(other.sourceText_) {
    instanceList().append(this);
}

KoCste::~KoCste() {
    instanceList().remove(this);
}

namespace {

// The name getters return a reference even when names_ is null, so they need an object that
// outlives the call.
const std::string noName;

} // namespace

const std::string& KoCste::enumeratorName() const {
    return names_ ? names_->enumerator : noName;
}

const std::string& KoCste::constantIdentifier() const {
    return names_ ? names_->constantIdentifier : noName;
}

// Allocates on first use. Clearing a name empties its string but keeps the object, so whether a
// name exists is tested on the string, not on the pointer.
KoCste::Names& KoCste::names() {
    if (!names_)
        names_ = std::make_unique<Names>();
    return *names_;
}

void KoCste::clearEnumeratorName() {
    if (names_)
        names_->enumerator.clear();
}

void KoCste::clearConstantIdentifier() {
    if (names_)
        names_->constantIdentifier.clear();
}

std::string KoCste::valueText() const {
    const std::string& enumerator = enumeratorName();
    if (!enumerator.empty())
        return enumeratorNegated_ ? "-" + enumerator : enumerator;
    return std::to_string(value_);
}

SourceText& KoCste::printSource(SourceText& os) {
    if (enumeratorName().empty() && !sourceText_.empty())
        return os << sourceText_;
    // -2147483648 would read as the negation of a number too large for int.
    if (enumeratorName().empty() && value_ == INT32_MIN)
        return os << "(-2147483647-1)";
    return os << valueText();
}

RWCString& KoCste::appendLabel(RWCString& label) {
    return label.append(shownText());
}

// A character constant begins with a quote or L, so the digit test keeps it away from strtoull,
// whose base 0 lets the literal's own prefix choose the base.
std::string KoCste::shownText() const {
    if (!enumeratorName().empty() || sourceText_.empty())
        return valueText();
    std::string_view literal = sourceText_;
    if (literal.front() == '-')
        literal.remove_prefix(1);
    // Only a u marks the type as unsigned: 10L loses its suffix and shows as 10, while 3u is shown
    // as written.
    bool unsignedSuffix = false;
    while (!literal.empty() && std::strchr("uUlL", literal.back())) {
        unsignedSuffix = unsignedSuffix || literal.back() == 'u' || literal.back() == 'U';
        literal.remove_suffix(1);
    }
    // An octal or hexadecimal literal that an int does not hold is an unsigned int (0xFFFFFFF0), a decimal
    // one a wider integer: neither is the int the value wrapped into. Each such literal has ten characters
    // at least (2147483648, 0x80000000), so the many short ones are not read again.
    const bool beyondInt = literal.size() >= 10 && std::isdigit(static_cast<unsigned char>(literal.front())) &&
                           std::strtoull(std::string(literal).c_str(), nullptr, 0) > INT32_MAX;
    return unsignedSuffix || beyondInt ? sourceText_ : valueText();
}

SourceText& KoCste::dump(SourceText& os) {
    os << className() << "(Constant " << value_ << ") ";
    return printSource(os) << "\n";
}

void KoCste::accept(KoVisitor& visitor) {
    visitor.visitKoCste(this);
}

// For __vandor_ci12_0x1F the whole token becomes the constant identifier, and 0x1F is both kept as
// the source text and returned. A plain literal clears an identifier left by an earlier token.
std::string KoCste::takeToken(std::string_view text) {
    std::string literal;
    if (splitConstantIdentifier(text, "__vandor_ci", literal)) {
        names().constantIdentifier = std::string(text);
    } else {
        literal = std::string(text);
        clearConstantIdentifier();
    }
    sourceText_ = literal;
    return literal;
}

void KoCste::parseDecimal(std::string_view text) {
    value_ = decimalValue(takeToken(text));
}

void KoCste::parseOctal(std::string_view text) {
    value_ = octalValue(takeToken(text));
}

// Skips the two characters of the 0x prefix, at which hexValue would stop: 0x1F is read as 1F and
// gives 31. The length check keeps substr from throwing on a shorter text, which then gives 0.
void KoCste::parseHex(std::string_view text) {
    std::string literal = takeToken(text);
    value_ = hexValue(std::string_view(literal).substr(literal.size() < 2 ? literal.size() : 2));
}

void KoCste::parseCharacter(std::string_view text) {
    value_ = characterValue(takeToken(text));
}

void KoCste::setEnumValue(const KoEnumValue* enumerator) {
    value_ = enumerator->value();
    names().enumerator = enumerator->identifier().str();
    enumeratorNegated_ = false;
    clearConstantIdentifier();
    sourceText_.clear();
}

void KoCste::negate() {
    // Subtracting in unsigned avoids signed overflow: INT32_MIN stays INT32_MIN.
    value_ = static_cast<int32_t>(0u - static_cast<uint32_t>(value_));
    enumeratorNegated_ = !enumeratorNegated_;
    if (sourceText_.empty())
        return;
    if (sourceText_.front() == '-')
        sourceText_.erase(0, 1);
    else
        sourceText_.insert(0, "-");
}

// Storing the value already held keeps the texts, so a literal 0x10 still prints as 0x10 after a
// pass stores 16.
void KoCste::setValue(int32_t value) {
    if (value == value_)
        return;
    value_ = value;
    clearEnumeratorName();
    enumeratorNegated_ = false;
    sourceText_.clear();
}
