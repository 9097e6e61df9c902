/*
 * Finds the work folder that would swallow the user's sources and words the refusal, naming both
 * folders.
 */
#include "workbench/WorkFolders.h"

#include "CodePage.h"
#include "FileSystem.h"
#include "PathUtil.h"

std::string workFolderHoldingSources(const std::string& model, const std::string& sourceFolder) {
    for (const char* name : workFolderNames) {
        const std::string folder = PathUtil::join(model, name);
        if (FileSystem::isSameFolderOrInside(sourceFolder, folder))
            return folder;
    }
    return std::string();
}

namespace {

// Text that cannot be converted is passed on as UTF-8.
std::string ansi(const std::string& utf8) {
    return CodePage::utf8ToAnsi(utf8).value_or(utf8);
}

} // namespace

std::string sourcesInWorkFolderMessage(const std::string& sourceFolder, const std::string& workFolder) {
    // Only the fixed text is converted; both folder names are inserted byte for byte as given.
    return ansi("Ｃソースフォルダ ") + sourceFolder + ansi(" はモデルの作業フォルダ ") + workFolder +
           ansi(" の中にあります。作業フォルダはモデル生成のたびに空にされ、ソースが消えてしまいます。"
                "作業フォルダの外のフォルダを指定してください。");
}
