/*
 * Looks up delivered files through one search over two folders; the help functions choose a
 * relative name and pass on its result, empty when nothing is found.
 */
#include "app/ProgramResources.h"

#include "FileSystem.h"
#include "PathUtil.h"
#include "app/CLumasetApp.h"

std::string ProgramResources_find(const CLumasetApp& app, const std::string& relative) {
    // The order matters: a file beside the executable wins over the same one under VANDOR_RES_DIR,
    // which is fixed at build time.
    for (const std::string& folder : {app.tools.executableFolder, std::string(VANDOR_RES_DIR)}) {
        if (folder.empty())
            continue;
        std::string path = PathUtil::join(folder, relative);
        if (FileSystem::exists(path))
            return path;
    }
    return {};
}

std::string ProgramResources_firstStartHelp(const CLumasetApp& app) {
    if (FileSystem::exists(app.tools.workingPath("vandor.ini")))
        return {};
    return ProgramResources_find(app, app.view.japanese ? "help/help.svg" : "help/help-e.svg");
}

std::string ProgramResources_helpPage(const CLumasetApp& app) {
    return ProgramResources_find(app, "help/html/Lumaset.htm");
}
