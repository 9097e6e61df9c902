// Base of the C type model. A type prints itself back as C in three forms (as a type, as the declaration
// of a name, as a definition), gives the box label that casts and sizeof show, and dispatches to the
// visitor. Types are never laid out or drawn as nodes of their own.
//
// Ownership: pointers, arrays and signatures own their component types, structures and unions their
// members, a function definition its type. The parser shares components between owners (the base type of
// `int *a, *b;` belongs to both pointers; the built-in void type to every signature), so an owner holds a
// component with KoType::hold and lets go of it with KoType::release, and the last holder to let go
// deletes it. Typedef names, qualified types, members, enumerations and declarations only refer to their
// types. Basic types are one object per name for the whole program (KoProgram::basicType) and go with it.
#pragma once

#include "model/KoObject.h"

#include <ostream>
#include <string>

class KoBasicType;
class KoVisitor;

class KoType : public KoObject {
public:
    KO_FAMILY_BASE(KoType)
    KO_INSTANCE_LIST(KoType)

    KoType(KoProgram& program);
    // A copy starts with no holders; the classes below copy their own fields as each states.
    KoType(const KoType& other);
    ~KoType() override;

    SourceText& dump(SourceText& os) override;

    virtual void accept(KoVisitor& visitor);
    virtual KoType* clone() const = 0;
    // The type as C text ("unsigned int", "char*", "struct point").
    virtual SourceText& printSource(SourceText& os) const = 0;
    // A declaration of `name` with this type: the C text, one blank and the name, unless the class
    // composes a declarator of its own (arrays, signatures).
    virtual SourceText& printDeclaration(const RWCString& name, SourceText& os) const;
    // The text that defines the type where the block lists it; the C text unless the class has one.
    virtual SourceText& printDefinition(SourceText& os) const;
    // True when a declaration of this type must put the name inside the type's text ("int a [3]",
    // "int f (int)"), so that a pointer to it needs parentheses around its declarator.
    virtual bool composesDeclarator() const { return false; }

    std::string sourceText() const;
    std::string declarationText(const RWCString& name) const;
    std::string definitionText() const;

    // The storage class of the declaration whose type specifier this is; the parser records it here
    // and reads it back for a function header.
    int storageClass() const { return storageClass_; }
    void setStorageClass(int code) { storageClass_ = code; }

    // Takes one more hold on `type` (null is allowed) and returns it.
    static KoType* hold(KoType* type);
    // Lets go of one hold; the type is deleted when no hold is left, unless it is permanent.
    static void release(KoType* type);
    int holders() const { return holders_; }
    bool isPermanent() const { return permanent_; }

    // True when `type`, seen through its qualifiers, is a basic type of the same name as `basic`: the
    // same answer for the parser's type, a copy of it and the built-in object.
    static bool isBasicType(const KoType* type, const KoBasicType* basic);

protected:
    // The program keeps its basic types whoever lets go of them.
    friend class KoProgram;
    void makePermanent() { permanent_ = true; }
    // Writes the C text of a component, "void" for a missing one.
    static SourceText& printComponent(const KoType* component, SourceText& os);
    static RWCString& appendComponentLabel(KoType* component, RWCString& label);

private:
    int storageClass_ = 0;
    int holders_ = 0;
    bool permanent_ = false;
};
