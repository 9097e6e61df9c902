/*
 * Hands out the position of the parser named through attach, and throws while none is named.
 */
#include "parser/ParseActions.h"

#include <stdexcept>

const ParsePosition& ParseActions::position() const {
    if (!position_)
        throw std::logic_error("parse position asked outside a parse");
    return *position_;
}
