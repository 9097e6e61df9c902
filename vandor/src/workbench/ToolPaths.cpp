/*
 * Builds paths in the working folder and stores the result of compiler detection.
 */
#include "workbench/ToolPaths.h"

#include "PathUtil.h"
#include "workbench/CompilerKind.h"

std::string ToolPaths::workingPath(const char* name) const {
    return PathUtil::join(programFolder, name);
}

void ToolPaths::GetCompilerKind(const CString& toolPath) {
    CompilerInfo info = detectCompiler(toolPath.str());
    compilerKind = info.kind;
    compilerRoot = info.root;
    // Folders and layout are replaced only when detection reports them; otherwise the previous
    // values stay, unlike kind and root.
    if (info.hasVcFolder)
        vcFolder = info.vcFolder;
    if (info.hasIdeFolder)
        ideFolder = info.ideFolder;
    if (info.hasVcLayout)
        vcLayout = info.vcLayout;
    if (info.hasToolSubFolder)
        toolSubFolder = info.toolSubFolder;
}
