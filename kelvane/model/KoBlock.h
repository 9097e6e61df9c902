// A compound statement and a scope: its statements (comments included) and the definitions and types
// declared in it. Name lookups walk outward through the enclosing blocks. A block prints itself as C and
// is drawn as one diagram of its own, with START and STOP boxes and a flow line in the flowchart format.
#pragma once

#include "model/KoEnumeratorIndex.h"
#include "model/KoInstruction.h"
#include "model/KoNameIndex.h"

#include <map>

class KoDef;
class KoEnum;
class KoEnumValue;
class KoTaggedStructure;
class KoTaggedType;
class KoTaggedUnion;

class KoBlock : public KoInstruction {
public:
    KO_CLASS(KoBlock, KoInstruction)
    KO_INSTANCE_LIST(KoBlock)

    KoBlock(KoProgram& program, KoInstruction* container, const RWTPtrDlist<KoInstruction>& statements);
    // Clones the statements and shares the definitions and types, which then point to the copy.
    KoBlock(const KoBlock& other);
    // Deletes the statements; the definitions and types are only forgotten, but a variable definition that
    // no other block lists loses its initialiser, whose references would still count as uses.
    ~KoBlock() override;

    KoInstruction* clone() const override { return new KoBlock(*this); }
    SourceText& printSource(SourceText& os) override;
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;

    RWTPtrDlist<KoInstruction>& instructions() { return statements_; }
    // Whoever takes the list may change it: the names it defines count as changed.
    RWTPtrDlist<KoDef>& definitions() {
        program().scopesChanged();
        return definitions_;
    }
    RWTPtrDlist<KoTaggedStructure>& structures() { return structures_; }
    RWTPtrDlist<KoTaggedUnion>& unions() { return unions_; }
    RWTPtrDlist<KoTaggedType>& typedefs() { return typedefs_; }
    RWTPtrDlist<KoEnum>& enums() { return enums_; }

    // Appends the statement and makes this block its container; a null statement is ignored.
    void addInstruction(KoInstruction* statement);
    void addStructure(KoTaggedStructure* type) { structures_.append(type); }
    void addUnion(KoTaggedUnion* type) { unions_.append(type); }
    void addTypedef(KoTaggedType* type) { typedefs_.append(type); }
    void addEnum(KoEnum* type) { enums_.append(type); }
    // Appends the definition without changing its container.
    void addDefinition(KoDef* definition) {
        program().scopesChanged();
        definitions_.append(definition);
    }
    // Makes this block the container of each definition and appends it.
    void adoptDefinitions(const RWTPtrDlist<KoDef>& definitions);
    // Whether the block declares definitions, typedefs, structures or unions (enumerations do not count).
    bool hasDeclarations() const;

    // Puts the statements of `replacement` in place of `old` (or the replacement block itself when it
    // declares anything). `old` is taken out but not deleted. False when `old` is not in this block.
    bool replaceInstruction(KoInstruction* old, KoBlock* replacement);
    bool replaceStatement(KoInstruction* old, KoInstruction* replacement);
    bool replaceDefinition(KoDef* old, KoDef* replacement);

    // The first definition of that identifier in this block or an enclosing one, searching no further
    // than `stop` (which is not searched itself); null when there is none.
    KoDef* findDefinition(std::string_view identifier, const KoBlock* stop);
    // The first typedef of that name declared in this block itself; null when there is none.
    KoTaggedType* findTypedef(std::string_view name);
    // The first enumerator of that name among this block's own enumerations; null when there is none.
    KoEnumValue* findEnumerator(std::string_view name);

protected:
    // Records that this block lists definitions whose container may be another block, so that the
    // teardown of that block hands them here.
    void shareDefinitions();

private:
    struct DefinitionName {
        std::string_view operator()(const KoDef* definition) const;
    };
    struct TypedefName {
        std::string_view operator()(const KoTaggedType* type) const;
    };

    bool lists(KoDef* definition);

    unsigned long long serial_;                           // creation order among blocks
    RWTPtrDlist<KoInstruction> statements_;               // owned
    RWTPtrDlist<KoTaggedStructure> structures_;           // not owned
    RWTPtrDlist<KoTaggedUnion> unions_;                   // not owned
    RWTPtrDlist<KoTaggedType> typedefs_;                  // not owned
    RWTPtrDlist<KoDef> definitions_;                      // not owned
    RWTPtrDlist<KoEnum> enums_;                           // not owned
    KoNameIndex<KoDef, DefinitionName> definitionIndex_;  // follows definitions_
    KoNameIndex<KoTaggedType, TypedefName> typedefIndex_; // follows typedefs_
    KoEnumeratorIndex enumeratorIndex_;                   // follows enums_
};

// Empties `destination` and appends a clone of each statement of `source`, in order.
void copyInstructionList(const RWTPtrDlist<KoInstruction>& source, RWTPtrDlist<KoInstruction>& destination);
