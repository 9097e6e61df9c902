// Builds types in code as the parser does: every type specifier wrapped in a qualifier, declarators
// wrapped from the inside out.
#pragma once

#include "model/KoArgData.h"
#include "TestProgram.h"
#include "model/KoArgDatas.h"
#include "model/KoBasicType.h"
#include "model/KoBitField.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "expressions/KoExpression.h"
#include "model/KoFNPointer.h"
#include "model/KoField.h"
#include "model/KoLtdArray.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoSignature.h"
#include "model/KoStructure.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"
#include "model/KoUnion.h"

#include <initializer_list>
#include <string>

// An expression that prints a fixed text, standing in for a dimension or an initialiser.
class TextExpression : public KoExpression {
public:
    explicit TextExpression(std::string text) : KoExpression(testProgram()), text_(std::move(text)) {}
    SourceText& printSource(SourceText& os) override { return os << text_; }
    RWCString& appendLabel(RWCString& label) override { return label.append(text_); }
    KoExpression* clone() const override { return new TextExpression(*this); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

template <class T> RWTPtrDlist<T> listOf(std::initializer_list<T*> items) {
    RWTPtrDlist<T> list;
    for (T* item : items)
        list.append(item);
    return list;
}

// The specifier of a declaration: `name` wrapped in a qualifier of `code`.
inline KoQualifiedType* typeSpecifier(const char* name, int code = KoQualifiedType::None) {
    return new KoQualifiedType(testProgram(), code, testProgram().basicType(name));
}

inline KoQualifiedType* typeSpecifier(KoType* type, int code = KoQualifiedType::None) {
    return new KoQualifiedType(testProgram(), code, type);
}

inline KoLtdArray* arrayOf(KoType* element, const char* dimension) {
    return new KoLtdArray(testProgram(), element, dimension ? new TextExpression(dimension) : nullptr);
}

inline KoEnum* enumOf(const char* tag, std::initializer_list<std::pair<const char*, int>> values) {
    RWTPtrDlist<KoEnumValue> enumerators;
    for (auto [name, value] : values)
        enumerators.append(new KoEnumValue(testProgram(), name, value));
    return new KoEnum(testProgram(), enumerators, tag);
}

inline KoArgDatas* parameters(std::initializer_list<std::pair<KoType*, const char*>> items) {
    auto* list = new KoArgDatas(testProgram());
    for (auto [type, name] : items)
        list->add(new KoArgData(testProgram(), type, name));
    return list;
}
