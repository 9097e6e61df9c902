// The SVG elements of the table boxes that stand for control statements (if/else-if chains, loops and
// switches): coloured cells, centred texts and the link around a body's row. The converter reads these
// boxes back by their texts and captions, so the element forms are fixed.
#pragma once

#include "diagram/SvgWriter.h"
#include <string>
#include <string_view>

class KoExpression;
class KoInstruction;
class KoObject;

namespace TableBox {

// The cell fills in use.
inline constexpr std::string_view white = "white";
inline constexpr std::string_view yellow = "yellow";
inline constexpr std::string_view lightGreen = "lightGreen";
inline constexpr std::string_view cyan = "cyan";

// `<g id="...">` with the node's element id.
SvgWriter& openGroup(SvgWriter& os, KoObject& node);
SvgWriter& closeGroup(SvgWriter& os);
SvgWriter& rect(SvgWriter& os, int x, int y, int width, int height, std::string_view fill);
// A centred MS-Mincho text; the content is written as UTF-8 and otherwise as given.
SvgWriter& text(SvgWriter& os, int x, int y, std::string_view content, bool lineEnd = true);
// The same text holding a part's C text (none for a null part), escaped for XML as it is written.
SvgWriter& valueText(SvgWriter& os, int x, int y, KoExpression* expression);
SvgWriter& valueText(SvgWriter& os, int x, int y, KoInstruction* statement);
// A centred MS-PMincho caption text.
SvgWriter& caption(SvgWriter& os, int x, int y, std::string_view content);
// `<a xlink:href="...">` around the text that opens a body diagram.
SvgWriter& openLink(SvgWriter& os, std::string_view target);
SvgWriter& closeLink(SvgWriter& os);

} // namespace TableBox
