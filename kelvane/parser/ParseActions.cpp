#include "parser/ParseActions.h"

#include <stdexcept>

namespace {
ParseActions* activeActions = nullptr; // not owned
}

void setParseActions(ParseActions* actions) {
    activeActions = actions;
}

ParseActions& parseActions() {
    if (!activeActions)
        throw std::logic_error("parse actions used before they were set");
    return *activeActions;
}
