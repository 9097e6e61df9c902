// The one interface through which passes and analyses walk the model: one visit operation per node
// kind, in a fixed order, each doing nothing by default. A node's accept calls exactly one of them and
// never descends; the visitor decides what to visit next.
//
// Shared operations: a member access (KoCallField) arrives at visitKoCall and an initialiser list
// (KoInitList) at visitKoExpression; a visitor that treats them apart tests isA there and calls
// visitKoCallField or visitKoInitList itself. The pointer, function-pointer, array and signature types
// arrive at visitKoType, a function definition (KoDefFx) at visitKoDef, and if/else-if chains, case
// groups and procedure calls at visitKoInstruction.
#pragma once

class KoAdd;
class KoAnd;
class KoAndAnd;
class KoAssignment;
class KoBasicType;
class KoBinary;
class KoBitField;
class KoBlock;
class KoBreak;
class KoCall;
class KoCallAddress;
class KoCallField;
class KoCallFx;
class KoCallVar;
class KoCast;
class KoComment;
class KoComplement;
class KoConditional;
class KoContinue;
class KoCste;
class KoCsteFloat;
class KoCsteString;
class KoDef;
class KoDefProc;
class KoDefVar;
class KoDiv;
class KoDoWhile;
class KoEnum;
class KoEnumValue;
class KoEqual;
class KoExprInstr;
class KoExpression;
class KoField;
class KoFile;
class KoFor;
class KoForeMinusMinus;
class KoForePlusPlus;
class KoGreater;
class KoGreaterEq;
class KoIfThen;
class KoIfThenElse;
class KoInitList;
class KoInstruction;
class KoLShift;
class KoLoop;
class KoLower;
class KoLowerEq;
class KoMinus;
class KoModifyingUnary;
class KoModulo;
class KoMult;
class KoNot;
class KoNotEqual;
class KoOr;
class KoOrOr;
class KoPostMinusMinus;
class KoPostPlusPlus;
class KoProduct;
class KoProject;
class KoQualifiedType;
class KoQuestion;
class KoRShift;
class KoReturn;
class KoSP;
class KoSizeOf;
class KoStructure;
class KoSum;
class KoSwitch;
class KoTaggedStructure;
class KoTaggedType;
class KoTaggedUnion;
class KoType;
class KoUminus;
class KoUnary;
class KoUnion;
class KoUnkown;
class KoWhile;
class KoXor;

class KoVisitor {
public:
    KoVisitor() = default;
    virtual ~KoVisitor() = default;

    virtual void visitKoUnkown(KoUnkown*) {}
    virtual void visitKoComment(KoComment*) {}
    virtual void visitKoSwitch(KoSwitch*) {}
    virtual void visitKoExprInstr(KoExprInstr*) {}
    virtual void visitKoCall(KoCall*) {}
    virtual void visitKoSP(KoSP*) {}
    virtual void visitKoCsteString(KoCsteString*) {}
    virtual void visitKoCsteFloat(KoCsteFloat*) {}
    virtual void visitKoSizeOf(KoSizeOf*) {}
    virtual void visitKoEnum(KoEnum*) {}
    virtual void visitKoEnumValue(KoEnumValue*) {}
    virtual void visitKoReturn(KoReturn*) {}
    virtual void visitKoContinue(KoContinue*) {}
    virtual void visitKoBreak(KoBreak*) {}
    virtual void visitKoProduct(KoProduct*) {}
    virtual void visitKoSum(KoSum*) {}
    virtual void visitKoCast(KoCast*) {}
    virtual void visitKoTaggedUnion(KoTaggedUnion*) {}
    virtual void visitKoTaggedStructure(KoTaggedStructure*) {}
    virtual void visitKoBitField(KoBitField*) {}
    virtual void visitKoField(KoField*) {}
    virtual void visitKoUnion(KoUnion*) {}
    virtual void visitKoStructure(KoStructure*) {}
    virtual void visitKoTaggedType(KoTaggedType*) {}
    virtual void visitKoQualifiedType(KoQualifiedType*) {}
    virtual void visitKoBasicType(KoBasicType*) {}
    virtual void visitKoType(KoType*) {}
    virtual void visitKoDefProc(KoDefProc*) {}
    virtual void visitKoDefVar(KoDefVar*) {}
    virtual void visitKoDef(KoDef*) {}
    virtual void visitKoCallFx(KoCallFx*) {}
    virtual void visitKoCallAddress(KoCallAddress*) {}
    virtual void visitKoCallField(KoCallField*) {}
    virtual void visitKoCallVar(KoCallVar*) {}
    virtual void visitKoProject(KoProject*) {}
    virtual void visitKoFile(KoFile*) {}
    virtual void visitKoDoWhile(KoDoWhile*) {}
    virtual void visitKoWhile(KoWhile*) {}
    virtual void visitKoFor(KoFor*) {}
    virtual void visitKoLoop(KoLoop*) {}
    virtual void visitKoIfThenElse(KoIfThenElse*) {}
    virtual void visitKoIfThen(KoIfThen*) {}
    virtual void visitKoConditional(KoConditional*) {}
    virtual void visitKoPostMinusMinus(KoPostMinusMinus*) {}
    virtual void visitKoPostPlusPlus(KoPostPlusPlus*) {}
    virtual void visitKoForeMinusMinus(KoForeMinusMinus*) {}
    virtual void visitKoForePlusPlus(KoForePlusPlus*) {}
    virtual void visitKoModifyingUnary(KoModifyingUnary*) {}
    virtual void visitKoQuestion(KoQuestion*) {}
    virtual void visitKoAssignment(KoAssignment*) {}
    virtual void visitKoBlock(KoBlock*) {}
    virtual void visitKoInstruction(KoInstruction*) {}
    virtual void visitKoInitList(KoInitList*) {}
    virtual void visitKoCste(KoCste*) {}
    virtual void visitKoNotEqual(KoNotEqual*) {}
    virtual void visitKoEqual(KoEqual*) {}
    virtual void visitKoGreaterEq(KoGreaterEq*) {}
    virtual void visitKoLowerEq(KoLowerEq*) {}
    virtual void visitKoGreater(KoGreater*) {}
    virtual void visitKoLower(KoLower*) {}
    virtual void visitKoModulo(KoModulo*) {}
    virtual void visitKoMinus(KoMinus*) {}
    virtual void visitKoAdd(KoAdd*) {}
    virtual void visitKoLShift(KoLShift*) {}
    virtual void visitKoRShift(KoRShift*) {}
    virtual void visitKoOrOr(KoOrOr*) {}
    virtual void visitKoAndAnd(KoAndAnd*) {}
    virtual void visitKoXor(KoXor*) {}
    virtual void visitKoOr(KoOr*) {}
    virtual void visitKoAnd(KoAnd*) {}
    virtual void visitKoDiv(KoDiv*) {}
    virtual void visitKoMult(KoMult*) {}
    virtual void visitKoBinary(KoBinary*) {}
    virtual void visitKoUminus(KoUminus*) {}
    virtual void visitKoComplement(KoComplement*) {}
    virtual void visitKoNot(KoNot*) {}
    virtual void visitKoUnary(KoUnary*) {}
    virtual void visitKoExpression(KoExpression*) {}
};
