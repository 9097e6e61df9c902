#include "app/ModelSettingsOpening.h"

#include "InputFile.h"
#include "ProfileFile.h"
#include "workbench/ModelSettingsFile.h"

namespace {

// A value no settings line can hold: a missing section or key.
const std::string missing("\n");

} // namespace

bool readModelFolders(const std::string& path, ModelFolders& folders, std::string& error) {
    // Only a regular file of settings size is read: a device or a pipe would block the window.
    if (InputFile::read(path, 1 << 20).status != InputFile::Status::Read) {
        error = path + " を読めません.";
        return false;
    }
    struct Field {
        const char* section;
        const char* key;
        std::string ModelFolders::*value;
    } const fields[] = {{"modelName", "NAME", &ModelFolders::modelName},
                        {"modelFolder", "DIR", &ModelFolders::modelFolder},
                        {"sourceFolder", "DIR", &ModelFolders::sourceFolder},
                        {"simulinkModelFolder", "DIR", &ModelFolders::simulinkModelFolder}};
    ModelFolders read;
    for (const Field& field : fields) {
        std::string value = ProfileFile::getString(path, field.section, field.key, missing);
        if (value == missing) {
            error = path + ": [" + field.section + "] " + field.key + " がありません.";
            return false;
        }
        read.*field.value = value;
    }
    if (!isPlainModelName(read.modelName)) {
        error = path + ": モデル名 \"" + read.modelName + "\" はフォルダ名になりません.";
        return false;
    }
    folders = read;
    return true;
}
