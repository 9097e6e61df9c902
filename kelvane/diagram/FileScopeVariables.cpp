#include "diagram/FileScopeVariables.h"

#include "diagram/DiagramFile.h"
#include "diagram/DrawingContext.h"
#include "expressions/KoExpression.h"
#include "model/KoDef.h"
#include "model/KoDefVar.h"
#include "model/KoFile.h"
#include "model/KoLtdArray.h"
#include "model/KoQualifiedType.h"

#include <sstream>

namespace {

// "[3]" for int t[3], "[2][3]" for int m[2][3], in the order the declaration writes them; "[]" for a
// dimension left out.
std::string dimensionsOf(const KoType* type) {
    if (type && isKind<KoQualifiedType>(type))
        return dimensionsOf(static_cast<const KoQualifiedType*>(type)->type());
    if (!type || !isKind<KoLtdArray>(type))
        return std::string();
    const auto* array = static_cast<const KoLtdArray*>(type);
    std::ostringstream dimension;
    if (array->dimension())
        array->dimension()->printSource(dimension);
    return dimensionsOf(array->elementType()) + "[" + dimension.str() + "]";
}

// The C text on one line: a line break would start another variable's line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return text;
}

} // namespace

std::string fileScopeVariables(KoFile& file) {
    std::string text;
    for (KoDef* definition : file.definitions()) {
        if (!isKind<KoDefVar>(definition) || definition->identifier().isNull())
            continue;
        auto* variable = static_cast<KoDefVar*>(definition);
        KoExpression* initializer = variable->initializer();
        if (variable->storageClass() == KoDef::Extern && !initializer)
            continue;
        std::ostringstream value;
        if (initializer)
            initializer->printSource(value);
        text += variable->identifier().str() + "\t" + dimensionsOf(variable->type()) + "\t" +
                oneLine(value.str()) + "\n";
    }
    return text;
}

bool writeFileScopeVariables(KoFile& file, DrawingContext& context) {
    DiagramFile handOff(context.outputPrefix().str() + ".globals");
    return handOff.write(fileScopeVariables(file), context.diagramWriter());
}
