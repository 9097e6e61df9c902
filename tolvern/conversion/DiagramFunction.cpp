#include "conversion/DiagramFunction.h"

namespace {

// The diagram's name without folder, extension and the source's stem.
std::string withoutStem(const std::string& diagram, const std::string& sourceFile) {
    std::string name = diagram;
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.size() > 4 && (name.ends_with(".svg") || name.ends_with(".SVG")))
        name.resize(name.size() - 4);
    std::string stem = sourceFile;
    if (const size_t slash = stem.find_last_of("/\\"); slash != std::string::npos)
        stem = stem.substr(slash + 1);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos)
        stem.resize(dot);
    if (!stem.empty() && name.size() > stem.size() + 1 && name.starts_with(stem + "_"))
        name = name.substr(stem.size() + 1);
    return name;
}

} // namespace

std::string functionOfOwnDiagram(const std::string& diagram, const std::string& sourceFile) {
    return withoutStem(diagram, sourceFile);
}

std::string functionOfDiagram(const std::string& diagram, const std::string& sourceFile) {
    std::string name = withoutStem(diagram, sourceFile);
    // Body diagrams: "_<line>", "_<line>_<n>" ... after the function's name.
    for (;;) {
        const size_t underscore = name.rfind('_');
        if (underscore == std::string::npos || underscore == 0 || underscore + 1 == name.size() ||
            name.find_first_not_of("0123456789", underscore + 1) != std::string::npos)
            return name;
        name.resize(underscore);
    }
}
