// Every visit operation of the forwarding visitor, followed up its chain of base kinds.
#include "model/KoForwardingVisitor.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoAssignment.h"
#include "model/KoBasicType.h"
#include "expressions/KoBinary.h"
#include "model/KoBitField.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "expressions/KoCall.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "model/KoComment.h"
#include "expressions/KoComplement.h"
#include "model/KoConditional.h"
#include "model/KoContinue.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "model/KoDef.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "expressions/KoDiv.h"
#include "model/KoDoWhile.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "expressions/KoEqual.h"
#include "model/KoExprInstr.h"
#include "expressions/KoExpression.h"
#include "model/KoField.h"
#include "model/KoFile.h"
#include "model/KoFor.h"
#include "expressions/KoForeMinusMinus.h"
#include "expressions/KoForePlusPlus.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "expressions/KoInitList.h"
#include "model/KoInstruction.h"
#include "expressions/KoLShift.h"
#include "model/KoLoop.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "expressions/KoPostMinusMinus.h"
#include "expressions/KoPostPlusPlus.h"
#include "expressions/KoProduct.h"
#include "model/KoProject.h"
#include "model/KoQualifiedType.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoRShift.h"
#include "model/KoReturn.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "model/KoStructure.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"
#include "model/KoType.h"
#include "expressions/KoUminus.h"
#include "expressions/KoUnary.h"
#include "model/KoUnion.h"
#include "model/KoUnkown.h"
#include "model/KoWhile.h"
#include "expressions/KoXor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Names the visited kinds once, as a macro that applies its argument X to each of them.
// ChainRecorder expands it into one override per kind and the test into one callable per kind, so
// a kind added here is both recorded and exercised. The forwards table is written by hand and
// needs a row for the same kind, since the test compares the two sizes first. The order of the
// names does not affect the outcome: rows are looked up by name and each operation runs on its
// own.
#define KO_ALL_VISITED_KINDS(X)                                                                              \
    X(KoUnkown)                                                                                              \
    X(KoComment)                                                                                             \
    X(KoSwitch)                                                                                              \
    X(KoExprInstr)                                                                                           \
    X(KoCall)                                                                                                \
    X(KoSP)                                                                                                  \
    X(KoCsteString)                                                                                          \
    X(KoCsteFloat)                                                                                           \
    X(KoSizeOf)                                                                                              \
    X(KoEnum)                                                                                                \
    X(KoEnumValue)                                                                                           \
    X(KoReturn)                                                                                              \
    X(KoContinue)                                                                                            \
    X(KoBreak)                                                                                               \
    X(KoProduct)                                                                                             \
    X(KoSum)                                                                                                 \
    X(KoCast)                                                                                                \
    X(KoTaggedUnion)                                                                                         \
    X(KoTaggedStructure)                                                                                     \
    X(KoBitField)                                                                                            \
    X(KoField)                                                                                               \
    X(KoUnion)                                                                                               \
    X(KoStructure)                                                                                           \
    X(KoTaggedType)                                                                                          \
    X(KoQualifiedType)                                                                                       \
    X(KoBasicType)                                                                                           \
    X(KoType)                                                                                                \
    X(KoDefProc)                                                                                             \
    X(KoDefVar)                                                                                              \
    X(KoDef)                                                                                                 \
    X(KoCallFx)                                                                                              \
    X(KoCallAddress)                                                                                         \
    X(KoCallField)                                                                                           \
    X(KoCallVar)                                                                                             \
    X(KoProject)                                                                                             \
    X(KoFile)                                                                                                \
    X(KoDoWhile)                                                                                             \
    X(KoWhile)                                                                                               \
    X(KoFor)                                                                                                 \
    X(KoLoop)                                                                                                \
    X(KoIfThenElse)                                                                                          \
    X(KoIfThen)                                                                                              \
    X(KoConditional)                                                                                         \
    X(KoPostMinusMinus)                                                                                      \
    X(KoPostPlusPlus)                                                                                        \
    X(KoForeMinusMinus)                                                                                      \
    X(KoForePlusPlus)                                                                                        \
    X(KoModifyingUnary)                                                                                      \
    X(KoQuestion)                                                                                            \
    X(KoAssignment)                                                                                          \
    X(KoBlock)                                                                                               \
    X(KoInstruction)                                                                                         \
    X(KoInitList)                                                                                            \
    X(KoCste)                                                                                                \
    X(KoNotEqual)                                                                                            \
    X(KoEqual)                                                                                               \
    X(KoGreaterEq)                                                                                           \
    X(KoLowerEq)                                                                                             \
    X(KoGreater)                                                                                             \
    X(KoLower)                                                                                               \
    X(KoModulo)                                                                                              \
    X(KoMinus)                                                                                               \
    X(KoAdd)                                                                                                 \
    X(KoLShift)                                                                                              \
    X(KoRShift)                                                                                              \
    X(KoOrOr)                                                                                                \
    X(KoAndAnd)                                                                                              \
    X(KoXor)                                                                                                 \
    X(KoOr)                                                                                                  \
    X(KoAnd)                                                                                                 \
    X(KoDiv)                                                                                                 \
    X(KoMult)                                                                                                \
    X(KoBinary)                                                                                              \
    X(KoUminus)                                                                                              \
    X(KoComplement)                                                                                          \
    X(KoNot)                                                                                                 \
    X(KoUnary)                                                                                               \
    X(KoExpression)

// Records each operation it reaches, then does what the forwarding visitor does.
class ChainRecorder : public KoForwardingVisitor {
public:
    // Operations reached, in the order of the calls: the visited kind first, the last base kind at
    // the end. Nothing in this class clears it, so a recorder used for a second visit would append
    // to the names of the first.
    std::vector<std::string> chain;
// Builds one override by pasting the kind into the operation's name and quoting it as the text to
// record: RECORD(KoSum) defines visitKoSum, which pushes "KoSum". The push stands before the
// forwarding call so that names run from the visited kind to its base; placed after it, the
// innermost call would record first and the order would be reversed. The qualified call picks the
// base class's own version without virtual dispatch; an unqualified one would enter this same
// override again without end.
#define RECORD(Kind)                                                                                         \
    void visit##Kind(Kind* node) override {                                                                  \
        chain.push_back(#Kind);                                                                              \
        KoForwardingVisitor::visit##Kind(node);                                                              \
    }
    // Intermediate kinds need an override as much as the visited ones: an operation without one
    // would run unrecorded and leave a gap in the chain. The override keyword makes the compiler
    // refuse a listed kind for which the base classes declare no matching virtual operation.
    KO_ALL_VISITED_KINDS(RECORD)
#undef RECORD
};

// One step of the expected hierarchy. Whole chains come from following rows: KoCast leads to
// KoCall, KoCall to KoExpression, and the empty next of KoExpression ends the walk. Both members
// point at string literals, so a row owns nothing.
struct Forward {
    // Has to match the class name letter for letter, KoUnkown included, because it is compared
    // with the text the macros make from that name. A row spelled otherwise is not found for its
    // kind.
    const char* kind;
    const char* next; // the operation the node is passed on to, empty for none
};

// The base kind each operation passes its node on to.
const Forward forwards[] = {
    {"KoUnkown", ""},
    {"KoComment", "KoInstruction"},
    {"KoSwitch", "KoInstruction"},
    {"KoExprInstr", "KoInstruction"},
    {"KoCall", "KoExpression"},
    {"KoSP", "KoExpression"},
    {"KoCsteString", "KoExpression"},
    {"KoCsteFloat", "KoExpression"},
    {"KoSizeOf", "KoExpression"},
    {"KoEnum", ""},
    {"KoEnumValue", ""},
    {"KoReturn", "KoInstruction"},
    {"KoContinue", "KoInstruction"},
    {"KoBreak", "KoInstruction"},
    {"KoProduct", "KoSP"},
    {"KoSum", "KoSP"},
    {"KoCast", "KoCall"},
    {"KoTaggedUnion", ""},
    {"KoTaggedStructure", ""},
    {"KoBitField", ""},
    {"KoField", ""},
    {"KoUnion", ""},
    {"KoStructure", ""},
    {"KoTaggedType", ""},
    {"KoQualifiedType", ""},
    {"KoBasicType", ""},
    {"KoType", ""},
    {"KoDefProc", "KoDef"},
    {"KoDefVar", "KoDef"},
    {"KoDef", "KoInstruction"},
    {"KoCallFx", "KoCall"},
    {"KoCallAddress", "KoCall"},
    {"KoCallField", "KoCall"},
    {"KoCallVar", "KoCall"},
    {"KoProject", "KoBlock"},
    {"KoFile", "KoBlock"},
    {"KoDoWhile", "KoLoop"},
    {"KoWhile", "KoLoop"},
    {"KoFor", "KoLoop"},
    {"KoLoop", "KoInstruction"},
    {"KoIfThenElse", "KoConditional"},
    {"KoIfThen", "KoConditional"},
    {"KoConditional", "KoInstruction"},
    {"KoPostMinusMinus", "KoModifyingUnary"},
    {"KoPostPlusPlus", "KoModifyingUnary"},
    {"KoForeMinusMinus", "KoModifyingUnary"},
    {"KoForePlusPlus", "KoModifyingUnary"},
    {"KoModifyingUnary", "KoCall"},
    {"KoQuestion", "KoExpression"},
    {"KoAssignment", "KoCall"},
    {"KoBlock", "KoInstruction"},
    {"KoInstruction", ""},
    {"KoInitList", "KoExpression"},
    {"KoCste", "KoExpression"},
    {"KoNotEqual", "KoBinary"},
    {"KoEqual", "KoBinary"},
    {"KoGreaterEq", "KoBinary"},
    {"KoLowerEq", "KoBinary"},
    {"KoGreater", "KoBinary"},
    {"KoLower", "KoBinary"},
    {"KoModulo", "KoBinary"},
    {"KoMinus", "KoBinary"},
    {"KoAdd", "KoBinary"},
    {"KoLShift", "KoBinary"},
    {"KoRShift", "KoBinary"},
    {"KoOrOr", "KoBinary"},
    {"KoAndAnd", "KoBinary"},
    {"KoXor", "KoBinary"},
    {"KoOr", "KoBinary"},
    {"KoAnd", "KoBinary"},
    {"KoDiv", "KoBinary"},
    {"KoMult", "KoBinary"},
    {"KoBinary", "KoExpression"},
    {"KoUminus", "KoUnary"},
    {"KoComplement", "KoUnary"},
    {"KoNot", "KoUnary"},
    {"KoUnary", "KoExpression"},
    {"KoExpression", ""},
};

} // namespace

// For each kind, derives the expected names from forwards, runs the operation on a recorder and
// compares the two lists. The expectation comes from the table and not from the C++ class
// hierarchy, so a changed route in the forwarding visitor shows up as a mismatch until the table
// is changed too.
TEST(KoForwardingVisitor, EveryOperationPassesItsNodeUpTheChainOfBaseKinds) {
    // Pairs each kind's name with a callable that starts its visit. The call goes through a
    // KoVisitor reference, so virtual dispatch brings it to the recorder's override. The node is a
    // null pointer of the kind's type, which spares building one; in return, the forwarding
    // operations may only convert the pointer and pass it on, as reading a member through it would
    // be undefined behaviour. The comma that ends the last expansion is allowed in an initialiser
    // list.
    std::vector<std::pair<std::string, std::function<void(KoVisitor&)>>> operations = {
#define OPERATION(Kind) {#Kind, [](KoVisitor& v) { v.visit##Kind(static_cast<Kind*>(nullptr)); }},
        KO_ALL_VISITED_KINDS(OPERATION)
#undef OPERATION
    };
    // A kind added to only one of the two lists stops the test here, before any chain is compared.
    // This looks at counts only; the names come into play in the lookup below.
    ASSERT_EQ(operations.size(), std::size(forwards));
    for (const auto& [kind, visit] : operations) {
        std::vector<std::string> expected;
        // Follows the table from the visited kind up to an empty next. KoPostMinusMinus takes four
        // passes, adding itself, KoModifyingUnary, KoCall and KoExpression; KoType takes one and
        // is its own whole chain. Rows must lead upwards: a row that led back to an earlier kind
        // would keep this loop going and expected growing without end.
        for (std::string current = kind; !current.empty();) {
            expected.push_back(current);
            // Starts empty on each pass, so a name without a row ends the walk just as a row with
            // an empty next does.
            std::string next;
            // The scan does not stop at a match. With one row per kind that makes no difference;
            // if a kind had two rows, the later one would win.
            for (const Forward& forward : forwards)
                if (current == forward.kind)
                    next = forward.next;
            // Taken over only after the scan. Were current changed inside it, a later row could
            // match the new name in the same pass: KoComment would become KoInstruction, the
            // KoInstruction row would then empty it, and KoInstruction would be missing from
            // expected.
            current = next;
        }
        // Made anew for each operation, so that its chain starts empty and holds the names of one
        // visit only.
        ChainRecorder recorder;
        // The forwarding calls are nested, so the chain is complete when this returns. For
        // KoDefProc it should then hold KoDefProc, KoDef and KoInstruction.
        visit(recorder);
        // The lists must agree in length, order and every name, so a skipped base kind, an extra
        // step and a wrong branch all fail. EXPECT lets the loop go on, so one run can report
        // several wrong chains, and the kind added to the message tells which operation each
        // belongs to.
        EXPECT_EQ(recorder.chain, expected) << kind;
    }
}
