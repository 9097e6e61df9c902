// Every visit operation of the forwarding visitor, followed up its chain of base kinds.
#include "KoForwardingVisitor.h"

#include "KoAdd.h"
#include "KoAnd.h"
#include "KoAndAnd.h"
#include "KoAssignment.h"
#include "KoBasicType.h"
#include "KoBinary.h"
#include "KoBitField.h"
#include "KoBlock.h"
#include "KoBreak.h"
#include "KoCall.h"
#include "KoCallAddress.h"
#include "KoCallField.h"
#include "KoCallFx.h"
#include "KoCallVar.h"
#include "KoCast.h"
#include "KoComment.h"
#include "KoComplement.h"
#include "KoConditional.h"
#include "KoContinue.h"
#include "KoCste.h"
#include "KoCsteFloat.h"
#include "KoCsteString.h"
#include "KoDef.h"
#include "KoDefProc.h"
#include "KoDefVar.h"
#include "KoDiv.h"
#include "KoDoWhile.h"
#include "KoEnum.h"
#include "KoEnumValue.h"
#include "KoEqual.h"
#include "KoExprInstr.h"
#include "KoExpression.h"
#include "KoField.h"
#include "KoFile.h"
#include "KoFor.h"
#include "KoForeMinusMinus.h"
#include "KoForePlusPlus.h"
#include "KoGreater.h"
#include "KoGreaterEq.h"
#include "KoIfThen.h"
#include "KoIfThenElse.h"
#include "KoInitList.h"
#include "KoInstruction.h"
#include "KoLShift.h"
#include "KoLoop.h"
#include "KoLower.h"
#include "KoLowerEq.h"
#include "KoMinus.h"
#include "KoModifyingUnary.h"
#include "KoModulo.h"
#include "KoMult.h"
#include "KoNot.h"
#include "KoNotEqual.h"
#include "KoOr.h"
#include "KoOrOr.h"
#include "KoPostMinusMinus.h"
#include "KoPostPlusPlus.h"
#include "KoProduct.h"
#include "KoProject.h"
#include "KoQualifiedType.h"
#include "KoQuestion.h"
#include "KoRShift.h"
#include "KoReturn.h"
#include "KoSP.h"
#include "KoSizeOf.h"
#include "KoStructure.h"
#include "KoSum.h"
#include "KoSwitch.h"
#include "KoTaggedStructure.h"
#include "KoTaggedType.h"
#include "KoTaggedUnion.h"
#include "KoType.h"
#include "KoUminus.h"
#include "KoUnary.h"
#include "KoUnion.h"
#include "KoUnkown.h"
#include "KoWhile.h"
#include "KoXor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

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
    std::vector<std::string> chain;
#define RECORD(Kind)                                                                                         \
    void visit##Kind(Kind* node) override {                                                                  \
        chain.push_back(#Kind);                                                                              \
        KoForwardingVisitor::visit##Kind(node);                                                              \
    }
    KO_ALL_VISITED_KINDS(RECORD)
#undef RECORD
};

struct Forward {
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

TEST(KoForwardingVisitor, EveryOperationPassesItsNodeUpTheChainOfBaseKinds) {
    std::vector<std::pair<std::string, std::function<void(KoVisitor&)>>> operations = {
#define OPERATION(Kind) {#Kind, [](KoVisitor& v) { v.visit##Kind(static_cast<Kind*>(nullptr)); }},
        KO_ALL_VISITED_KINDS(OPERATION)
#undef OPERATION
    };
    ASSERT_EQ(operations.size(), std::size(forwards));
    for (const auto& [kind, visit] : operations) {
        std::vector<std::string> expected;
        for (std::string current = kind; !current.empty();) {
            expected.push_back(current);
            std::string next;
            for (const Forward& forward : forwards)
                if (current == forward.kind)
                    next = forward.next;
            current = next;
        }
        ChainRecorder recorder;
        visit(recorder);
        EXPECT_EQ(recorder.chain, expected) << kind;
    }
}
