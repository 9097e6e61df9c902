// Dialog units of the dialogs' 9-point font, in pixels, for laying out controls as the dialog templates
// place them.
#pragma once

#include <QRect>

inline QRect dialogRect(int x, int y, int width, int height) {
    auto h = [](int units) { return units * 2; };
    auto v = [](int units) { return units * 13 / 8; };
    return QRect(h(x), v(y), h(width), v(height));
}
