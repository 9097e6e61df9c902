// What the simulation's windows and its build are given: the simulation session they edit, the open
// model, the tool paths the build runs with and the dialogs through which they tell the user. Made from the object that owns the three parts (the
// application), which the simulation does not know.
#pragma once

#include "mfc/UserDialogs.h"
#include "simulation/SimulationSession.h"
#include "workbench/ModelSettings.h"
#include "workbench/ToolPaths.h"

#include <concepts>

struct SimulationParts {
    template <class Owner>
        requires requires(Owner& owner) {
            { owner.session } -> std::convertible_to<SimulationSession&>;
            { owner.model } -> std::convertible_to<ModelSettings&>;
            { owner.tools } -> std::convertible_to<ToolPaths&>;
            { owner.dialogs } -> std::convertible_to<UserDialogs&>;
        }
    SimulationParts(Owner& owner)
        : session(owner.session), model(owner.model), tools(owner.tools), dialogs(owner.dialogs) {}
    SimulationParts(SimulationSession& session, ModelSettings& model, ToolPaths& tools, UserDialogs& dialogs)
        : session(session), model(model), tools(tools), dialogs(dialogs) {}

    SimulationSession& session;
    ModelSettings& model;
    ToolPaths& tools;
    UserDialogs& dialogs;
};
