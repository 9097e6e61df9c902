// What the workbench's windows are given: the model settings they edit, the tool paths they run with,
// where a generation hands its result and the dialogs through which they tell and ask the user. Made from the object that owns the three parts (the application),
// which the workbench does not know.
#pragma once

#include "mfc/UserDialogs.h"
#include "workbench/GenerationHandOff.h"
#include "workbench/ModelSettings.h"
#include "workbench/ToolPaths.h"

#include <concepts>

struct WorkbenchParts {
    template <class Owner>
        requires std::derived_from<Owner, GenerationHandOff> && requires(Owner& owner) {
            { owner.model } -> std::convertible_to<ModelSettings&>;
            { owner.tools } -> std::convertible_to<ToolPaths&>;
            { owner.dialogs } -> std::convertible_to<UserDialogs&>;
        }
    WorkbenchParts(Owner& owner)
        : model(owner.model), tools(owner.tools), handOff(owner), dialogs(owner.dialogs) {}
    WorkbenchParts(ModelSettings& model, ToolPaths& tools, GenerationHandOff& handOff, UserDialogs& dialogs)
        : model(model), tools(tools), handOff(handOff), dialogs(dialogs) {}

    ModelSettings& model;
    ToolPaths& tools;
    GenerationHandOff& handOff;
    UserDialogs& dialogs;
};
