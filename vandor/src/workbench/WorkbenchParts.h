// What the workbench's windows are given: the model settings they edit, the tool paths they run with and
// where a generation hands its result. Made from the object that owns the three parts (the application),
// which the workbench does not know.
#pragma once

#include "workbench/GenerationHandOff.h"
#include "workbench/ModelSettings.h"
#include "workbench/ToolPaths.h"

#include <concepts>

struct WorkbenchParts {
    template <class Owner>
        requires std::derived_from<Owner, GenerationHandOff> && requires(Owner& owner) {
            { owner.model } -> std::convertible_to<ModelSettings&>;
            { owner.tools } -> std::convertible_to<ToolPaths&>;
        }
    WorkbenchParts(Owner& owner) : model(owner.model), tools(owner.tools), handOff(owner) {}
    WorkbenchParts(ModelSettings& model, ToolPaths& tools, GenerationHandOff& handOff)
        : model(model), tools(tools), handOff(handOff) {}

    ModelSettings& model;
    ToolPaths& tools;
    GenerationHandOff& handOff;
};
