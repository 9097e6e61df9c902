/*
 * Collects the enumerators of a source file into tab-separated lines and writes them to a path
 * built from the context's output prefix, which therefore has to be set before
 * writeFileScopeEnumerators is called.
 */
#include "diagram/FileScopeEnumerators.h"

#include "common/OutputFailure.h"
#include "diagram/DiagramFile.h"
#include "diagram/DrawingContext.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "model/KoFile.h"

#include <unordered_set>

std::string fileScopeEnumerators(KoFile& file) {
    std::string text;
    // C gives a name one enumerator in a scope; the first is the one a name finds.
    std::unordered_set<std::string> listed;
    for (KoEnum* enumeration : file.enums())
        for (KoEnumValue* enumerator : enumeration->enumerators()) {
            const std::string name = enumerator->identifier().str();
            // Nameless enumerators are dropped, and insert reports false for a repeat: A = 1
            // followed by A = 2 leaves only the line for 1.
            if (name.empty() || !listed.insert(name).second)
                continue;
            text += name + "\t" + std::to_string(enumerator->value()) + "\n";
        }
    return text;
}

void writeFileScopeEnumerators(KoFile& file, DrawingContext& context) {
    std::string path = context.outputPrefix().str() + ".enumerators";
    requireWritten(writeDiagramFile(path, fileScopeEnumerators(file), context.diagramWriter()), path);
}
