// One label of a case group: "case value:" or "default:". A part of a switch, not a statement: it keeps
// no instance list and answers as KoObject.
#pragma once

#include "model/KoObject.h"

class KoExpression;

class KoSwitchLabel : public KoObject {
public:
    // `expression` is null for the default label; `line` is that of the case or default keyword.
    KoSwitchLabel(KoProgram& program, int line, KoExpression* expression)
        : KoObject(program), line_(line), expression_(expression) {}
    ~KoSwitchLabel() override;

    SourceText& dump(SourceText& os) override;
    // "case " and the value's box text, or "default", then ":".
    RWCString& appendLabel(RWCString& label) override;
    // "case " and the value's C text, or "default", then ":".
    SourceText& printSource(SourceText& os);

    int line() const { return line_; }
    KoExpression* expression() const { return expression_; }
    bool isDefault() const { return expression_ == nullptr; }

private:
    int line_;
    KoExpression* expression_; // owned; null for default
};
