// Writes a run of declarations, keeping together the declarators that share an untagged structure, union
// or enumeration. Written apart, `enum {A, B} x, y;` would define A and B twice and `struct {int a;} s, t;`
// would give s and t two incompatible types; so a declarator built on the same untagged type as the
// declaration before it is written as a further declarator of that declaration, after " , ".
#pragma once

#include "model/SourceText.h"
#include <string>

class KoField;
class KoType;
template <class T> class RWTPtrDlist;

class DeclarationList {
public:
    // Each declaration ends with `terminator` (" ;\n" in a file, ";\n" in a member list).
    DeclarationList(SourceText& os, std::string terminator) : os_(os), terminator_(std::move(terminator)) {}
    DeclarationList(const DeclarationList&) = delete;
    DeclarationList& operator=(const DeclarationList&) = delete;
    ~DeclarationList() { finish(); }

    // One declarator: `text` is its whole declaration, which begins with `lead` (a storage word,
    // "typedef ") followed by the text of the declared `type`.
    void add(const std::string& lead, const KoType* type, const std::string& text);
    // Ends the last declaration.
    void finish();

    // The untagged structure, union or enumeration that `type` is built on (through pointers, arrays,
    // signature results and qualifiers), or null. `specifierText` receives the C text that every
    // declaration of the type begins with.
    static const KoType* untaggedSpecifier(const KoType* type, std::string* specifierText = nullptr);

    // The members of a structure or union, each followed by ";\n".
    static SourceText& printMembers(const RWTPtrDlist<KoField>& members, SourceText& os);

private:
    SourceText& os_;
    std::string terminator_;
    bool open_ = false;
    const KoType* specifier_ = nullptr; // the untagged type the open declaration is built on
    std::string prefix_;                // the text its declarators share
};
