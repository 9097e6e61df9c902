#include "diagram/DrawingContext.h"

#include "PathUtil.h"
#include "diagram/BlockLayout.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/NodeBox.h"
#include "diagram/SvgText.h"
#include "model/KoObject.h"

#include <charconv>
#include <iostream>

DrawingContext::DrawingContext(const DiagramOptions& options)
    : options_(options), leftMargin_(options.fSimulink ? DiagramGeometry::simulinkLeftMargin
                                                       : DiagramGeometry::flowchartLeftMargin),
      sourceTagPassesAsIs_(svgPassesAsIs(sourceTag_)) {}

DrawingContext::~DrawingContext() = default;

BlockLayout* DrawingContext::layoutOf(const KoBlock* block) const {
    auto found = layouts_.find(block);
    return found == layouts_.end() ? nullptr : found->second.get();
}

KoGrid* DrawingContext::gridOf(const KoBlock* block) const {
    BlockLayout* layout = layoutOf(block);
    return layout ? &layout->grid : nullptr;
}

BlockLayout& DrawingContext::newLayout(const KoBlock& block) {
    std::unique_ptr<BlockLayout>& layout = layouts_[&block];
    // Freed before the new one is made, so two large grids are never held at once.
    layout.reset();
    layout = std::make_unique<BlockLayout>(leftMargin_);
    return *layout;
}

void DrawingContext::releaseLayout(const KoBlock& block) {
    layouts_.erase(&block);
}

bool DrawingContext::setSourcePath(const RWCString& path) {
    const std::string& text = path.str();
    size_t separator = text.find_last_of("/\\");
    std::string tag = separator == std::string::npos ? text : text.substr(separator + 1);
    if (tag.find('|') != std::string::npos) {
        std::cerr << "kelvane: cannot name diagram elements after the source file \"" << text
                  << "\": a file name used in element ids must not contain '|'\n";
        return false;
    }
    sourcePath_ = path;
    sourceTag_ = std::move(tag);
    sourceTagPassesAsIs_ = svgPassesAsIs(sourceTag_);
    sourceTagAttribute_ = svgAttribute(sourceTag_);
    return true;
}

bool DrawingContext::beginFile(const std::string& fileName) {
    // The extension is cut from the file name only, never from a folder holding a dot.
    std::string path = fileName;
    size_t separator = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        path.erase(dot);
    if (!setSourcePath(path))
        return false;
    std::string name = PathUtil::stem(PathUtil::normalize(fileName));
    // Body diagrams lie beside the function diagram, so their links are named by the stem in both cases.
    setLinkBase(name);
    if (options_.modelFolder.isNull())
        setOutputPrefix(path);
    else
        setOutputPrefix(PathUtil::join({options_.modelFolder.str(), options_.modelName.str(), "SVG", name}));
    return true;
}

DrawingContext::BodyDiagramNames DrawingContext::bodyDiagramNames(int number) {
    // <prefix>_<function>_<number>.svg, put together in one string of the size it needs.
    char digits[16];
    char* const digitsEnd = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string& prefix = outputPrefix_.str();
    const std::string& function = functionName_.str();
    BodyDiagramNames names;
    names.filePath.reserve(prefix.size() + function.size() + static_cast<size_t>(digitsEnd - digits) + 6);
    names.filePath.append(prefix)
        .append("_")
        .append(function)
        .append("_")
        .append(digits, digitsEnd)
        .append(".svg");
    NodeBox::uniqueSvgPath(names.filePath, fileNames_);
    // Body diagrams are written beside the diagram that links them, so the link is the bare name of the
    // file actually chosen; probing another folder for it could name a different file.
    names.linkTarget = PathUtil::fileName(names.filePath);
    return names;
}

std::string DrawingContext::nextElementName(char letter) {
    char text[16] = {letter};
    std::to_chars_result end = std::to_chars(text + 1, text + sizeof text, nextElementNumber());
    return std::string(text, end.ptr);
}
