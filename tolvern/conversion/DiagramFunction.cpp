#include "conversion/DiagramFunction.h"

#include <string_view>

namespace {

// The diagram's name without folder, extension and the source's stem: a part of the diagram's text, which
// the callers copy once (they ask for nearly every system of the model).
std::string_view withoutStem(std::string_view diagram, std::string_view sourceFile) {
    std::string_view name = diagram;
    if (const size_t slash = name.find_last_of('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (name.size() > 4 && (name.ends_with(".svg") || name.ends_with(".SVG")))
        name.remove_suffix(4);
    std::string_view stem = sourceFile;
    if (const size_t slash = stem.find_last_of("/\\"); slash != std::string_view::npos)
        stem.remove_prefix(slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string_view::npos)
        stem = stem.substr(0, dot);
    if (!stem.empty() && name.size() > stem.size() + 1 && name.starts_with(stem) && name[stem.size()] == '_')
        name.remove_prefix(stem.size() + 1);
    return name;
}

} // namespace

std::string functionOfOwnDiagram(const std::string& diagram, const std::string& sourceFile) {
    return std::string(withoutStem(diagram, sourceFile));
}

std::string functionOfDiagram(const std::string& diagram, const std::string& sourceFile) {
    std::string_view name = withoutStem(diagram, sourceFile);
    // Body diagrams: "_<line>", "_<line>_<n>" ... after the function's name.
    for (;;) {
        const size_t underscore = name.rfind('_');
        if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == name.size() ||
            name.find_first_not_of("0123456789", underscore + 1) != std::string_view::npos)
            return std::string(name);
        name = name.substr(0, underscore);
    }
}
