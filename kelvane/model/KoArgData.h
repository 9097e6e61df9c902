// One parameter of a function declaration, a function-pointer variable or a function-pointer member: its
// type and its name (empty for an unnamed parameter). Not a type, and never visited.
#pragma once

#include "model/KoObject.h"

class KoType;

class KoArgData : public KoObject {
public:
    // The name is copied: the parser's own string does not outlive the parse.
    KoArgData(KoProgram& program, KoType* type, const RWCString& name);
    KoArgData(const KoArgData& other) = default;
    ~KoArgData() override = default;

    SourceText& dump(SourceText& os) override;
    // The type's declaration of the name ("int count"); an unnamed parameter ends with the blank.
    SourceText& printSource(SourceText& os) const;

    KoType* type() const { return type_; }
    const RWCString& name() const { return name_; }

private:
    KoType* type_; // not owned
    RWCString name_;
};
