// The layout and drawing of each node kind, chosen by NodeDrawing. Each function does for its kind what
// NodeDrawing's function of the same name describes; the names say the kind.
#pragma once

#include "RWCString.h"
#include "diagram/SvgWriter.h"

#include <string_view>

class DrawingContext;
class KoAssignment;
class KoBinary;
class KoBlock;
class KoBreak;
class KoCall;
class KoCallAddress;
class KoCallField;
class KoCallFx;
class KoCallProc;
class KoCallVar;
class KoCast;
class KoComment;
class KoConditional;
class KoContinue;
class KoCste;
class KoCsteFloat;
class KoCsteString;
class KoDefFx;
class KoDefProc;
class KoDefVar;
class KoExprInstr;
class KoFor;
class KoIfElseIfElse;
class KoLoop;
class KoModifyingUnary;
class KoObject;
class KoProduct;
class KoQuestion;
class KoReturn;
class KoSP;
class KoSizeOf;
class KoSwitch;
class KoUnary;
class KoUnkown;

namespace KindDrawing {

// Statements drawn as boxes of their own, blocks and definitions (StatementDrawing.cpp).
void layoutBlock(KoBlock& block, DrawingContext& context);
SvgWriter& drawBlock(KoBlock& block, SvgWriter& os);
SvgWriter& drawBlockLinks(KoBlock& block, SvgWriter& os);
void layoutBreak(KoBreak& statement, DrawingContext& context);
SvgWriter& drawBreak(KoBreak& statement, SvgWriter& os);
void layoutContinue(KoContinue& statement, DrawingContext& context);
SvgWriter& drawContinue(KoContinue& statement, SvgWriter& os);
void layoutUnreadable(KoUnkown& statement, DrawingContext& context);
SvgWriter& drawUnreadable(KoUnkown& statement, SvgWriter& os);
const RWCString& returnName(KoReturn& statement, DrawingContext& context);
void layoutReturn(KoReturn& statement, DrawingContext& context);
SvgWriter& drawReturn(KoReturn& statement, SvgWriter& os);
void layoutComment(KoComment& comment, DrawingContext& context);
SvgWriter& drawComment(KoComment& comment, SvgWriter& os);
void layoutExpressionStatement(KoExprInstr& statement, DrawingContext& context);
SvgWriter& drawExpressionStatement(KoExprInstr& statement, SvgWriter& os);
SvgWriter& drawExpressionStatementLinks(KoExprInstr& statement, SvgWriter& os);
SvgWriter& drawProcedureCall(KoCallProc& call, SvgWriter& os);
void layoutFunction(KoDefFx& function, DrawingContext& context);
SvgWriter& drawFunctionLinks(KoDefFx& function, SvgWriter& os);
SvgWriter& drawFunctionDefinition(KoDefFx& function, SvgWriter& os);
void layoutProcedure(KoDefProc& procedure, DrawingContext& context);
SvgWriter& drawProcedureDefinition(KoDefProc& procedure, SvgWriter& os);
SvgWriter& drawVariableDefinition(KoDefVar& variable, SvgWriter& os);

// Control statements drawn as table boxes whose bodies are diagrams of their own (ControlDrawing.cpp).
// A while or do-while loop: a head, the condition and the statements, a third each.
void layoutThirds(KoLoop& loop, DrawingContext& context);
SvgWriter& drawThirds(KoLoop& loop, SvgWriter& os, std::string_view title);
void layoutFor(KoFor& loop, DrawingContext& context);
SvgWriter& drawFor(KoFor& loop, SvgWriter& os);
// An if statement is laid out and drawn as the if/else-if chain it heads (grouped on first layout).
KoObject* conditionalDiagramNode(KoConditional& statement);
void layoutConditional(KoConditional& statement, DrawingContext& context);
SvgWriter& drawConditional(KoConditional& statement, SvgWriter& os);
void layoutIfChain(KoIfElseIfElse& chain, DrawingContext& context);
SvgWriter& drawIfChain(KoIfElseIfElse& chain, SvgWriter& os);
void layoutSwitch(KoSwitch& statement, DrawingContext& context);
SvgWriter& drawSwitch(KoSwitch& statement, SvgWriter& os);

// Operators, sums and products, casts and constants (ExpressionDrawing.cpp).
void layoutBinary(KoBinary& operation, DrawingContext& context);
SvgWriter& drawBinary(KoBinary& operation, SvgWriter& os);
void layoutUnary(KoUnary& operation, DrawingContext& context);
// A yellow box with `boxText` (already fit for XML).
SvgWriter& drawUnary(KoUnary& operation, SvgWriter& os, std::string_view boxText);
void layoutForm(KoSP& form, DrawingContext& context);
SvgWriter& drawSum(KoSP& form, SvgWriter& os);
SvgWriter& drawProduct(KoProduct& form, SvgWriter& os);
void layoutQuestion(KoQuestion& question, DrawingContext& context);
SvgWriter& drawQuestion(KoQuestion& question, SvgWriter& os);
void layoutCast(KoCast& cast, DrawingContext& context);
SvgWriter& drawCast(KoCast& cast, SvgWriter& os);
void layoutSizeOf(KoSizeOf& size, DrawingContext& context);
SvgWriter& drawSizeOf(KoSizeOf& size, SvgWriter& os);
void layoutConstant(KoObject& constant, DrawingContext& context);
const RWCString& constantName(KoCste& constant, DrawingContext& context);
SvgWriter& drawConstant(KoCste& constant, SvgWriter& os);
const RWCString& floatName(KoCsteFloat& constant, DrawingContext& context);
SvgWriter& drawFloat(KoCsteFloat& constant, SvgWriter& os);
SvgWriter& drawString(KoCsteString& constant, SvgWriter& os);

// Variable reads and writes, calls and assignments (ReferenceDrawing.cpp).
const RWCString& referenceName(KoCall& reference, DrawingContext& context);
KoObject* referenceDiagramNode(KoCall& reference);
void layoutReference(KoCall& reference, DrawingContext& context);
SvgWriter& drawReference(KoCall& reference, SvgWriter& os);
SvgWriter& drawVariable(KoCallVar& variable, SvgWriter& os);
SvgWriter& drawElement(KoCallAddress& element, SvgWriter& os);
SvgWriter& drawMember(KoCallField& member, SvgWriter& os);
SvgWriter& drawIncrement(KoModifyingUnary& increment, SvgWriter& os);
void layoutFunctionCall(KoCallFx& call, DrawingContext& context);
SvgWriter& drawFunctionCall(KoCallFx& call, SvgWriter& os);
const RWCString& assignmentName(KoAssignment& assignment, DrawingContext& context);
KoObject* assignmentDiagramNode(KoAssignment& assignment);
void layoutAssignment(KoAssignment& assignment, DrawingContext& context);
SvgWriter& drawAssignment(KoAssignment& assignment, SvgWriter& os);
SvgWriter& drawAssignmentLinks(KoAssignment& assignment, SvgWriter& os);

} // namespace KindDrawing
