/*
 * Joins the model folder path afresh from the current fields on each call.
 */
#include "workbench/ModelSettings.h"

#include "PathUtil.h"

CString ModelSettings::modelPath() const {
    return CString(PathUtil::join(modelFolder.str(), modelName.str()));
}
