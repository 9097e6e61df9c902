// A string literal, kept exactly as written: quotes and escape sequences included, adjacent literals
// one after the other.
#pragma once

#include "expressions/KoExpression.h"

#include <string>

class KoCsteString : public KoExpression {
public:
    KO_CLASS(KoCsteString, KoExpression)
    KO_INSTANCE_LIST(KoCsteString)

    // Null leaves the text empty; the parser sets it afterwards.
    explicit KoCsteString(KoProgram& program, const char* text = nullptr);
    KoCsteString(const KoCsteString& other);
    ~KoCsteString() override;

    KoExpression* clone() const override { return new KoCsteString(*this); }
    // The text as written.
    SourceText& printSource(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override { return label.append(text_); }
    SourceText& dump(SourceText& os) override;
    void setContainer(KoInstruction* container) override { setContainerField(container); }
    void accept(KoVisitor& visitor) override;

    void setText(std::string_view text) { text_ = std::string(text); }
    const char* text() const { return text_.c_str(); }

private:
    std::string text_;
};
