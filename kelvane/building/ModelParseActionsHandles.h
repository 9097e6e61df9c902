// How the model-building actions carry model nodes on the grammar's value stack: each handle kind stands
// for one base class, and a node always travels as a pointer to that base.
#pragma once

#include "parser/ParseActions.h"

// Converts between model nodes and the opaque handles of the grammar through two overload sets,
// handle() for wrapping and node() for unwrapping. A node given as a derived class is converted to
// its base by the parameter type before the handle is made, and node() reads it back as that same
// base, so the two sets must stay paired. Pointers are all that pass through, hence forward
// declarations are enough here, but a caller wrapping a derived class needs its full definition.
class KoArgData;
class KoCase;
class KoDef;
class KoEnumValue;
class KoExpression;
class KoField;
class KoInstruction;
class KoSwitchLabel;
class KoType;

namespace ModelHandles {

inline ParseExpr* handle(KoExpression* node) {
    return toHandle<ParseExpr>(node);
}
inline ParseStmt* handle(KoInstruction* node) {
    return toHandle<ParseStmt>(node);
}
inline ParseType* handle(KoType* node) {
    return toHandle<ParseType>(node);
}
inline ParseDef* handle(KoDef* node) {
    return toHandle<ParseDef>(node);
}
inline ParseParam* handle(KoArgData* node) {
    return toHandle<ParseParam>(node);
}
inline ParseMember* handle(KoField* node) {
    return toHandle<ParseMember>(node);
}
inline ParseEnumerator* handle(KoEnumValue* node) {
    return toHandle<ParseEnumerator>(node);
}
inline ParseLabel* handle(KoSwitchLabel* node) {
    return toHandle<ParseLabel>(node);
}
inline ParseCase* handle(KoCase* node) {
    return toHandle<ParseCase>(node);
}

// The handle's type picks the base class, so no caller names it. What comes back is the base
// pointer; code that needs the concrete class tests it with isKind and casts down.
inline KoExpression* node(ParseExpr* handle) {
    return fromHandle<KoExpression>(handle);
}
inline KoInstruction* node(ParseStmt* handle) {
    return fromHandle<KoInstruction>(handle);
}
inline KoType* node(ParseType* handle) {
    return fromHandle<KoType>(handle);
}
inline KoDef* node(ParseDef* handle) {
    return fromHandle<KoDef>(handle);
}
inline KoArgData* node(ParseParam* handle) {
    return fromHandle<KoArgData>(handle);
}
inline KoField* node(ParseMember* handle) {
    return fromHandle<KoField>(handle);
}
inline KoEnumValue* node(ParseEnumerator* handle) {
    return fromHandle<KoEnumValue>(handle);
}
inline KoSwitchLabel* node(ParseLabel* handle) {
    return fromHandle<KoSwitchLabel>(handle);
}
inline KoCase* node(ParseCase* handle) {
    return fromHandle<KoCase>(handle);
}

} // namespace ModelHandles
