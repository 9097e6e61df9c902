// Printf-style appending for writing SVG text; values and texts are escaped through XmlText.
#pragma once

#include <string>

void SvgOut_printf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
