#include "model/KoComment.h"

#include "diagram/SvgText.h"
#include "driver/TextServices.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"
#include "model/StringFunctions.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoComment)

KoComment::KoComment(KoBlock* block, const RWCString& text, int linePosition, int lineNumber)
    : KoInstruction(nullptr), block_(block), text_(text), linePosition_(linePosition),
      lineNumber_(lineNumber) {
    instanceList().append(this);
}

KoComment::KoComment(const KoComment& other)
    : KoInstruction(other), block_(other.block_), text_(other.text_), linePosition_(other.linePosition_),
      lineNumber_(other.lineNumber_) {
    instanceList().append(this);
}

KoComment::~KoComment() {
    if (program().tearingDown())
        return;
    if (block_)
        block_->instructions().remove(this);
    instanceList().remove(this);
}

std::ostream& KoComment::printSource(std::ostream& os) {
    std::string text = text_.str();
    for (size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at + 3))
        text.replace(at, 2, "* /");
    return os << "/* " << text << " */";
}

void KoComment::setContainer(KoInstruction* container) {
    block_ = container && container->isA("KoBlock") ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
}

void KoComment::accept(KoVisitor& visitor) {
    visitor.visitKoComment(this);
}

std::ostream& KoComment::dump(std::ostream& os) {
    return os << className() << "(comment)\n";
}

RWCString& KoComment::appendLabel(RWCString& label) {
    return label.append("comment");
}

void KoComment::layout(DrawingContext& context) {
    lines_.clear();
    std::string current;
    for (char c : text_.str()) {
        if (c == '\n') {
            std::string trimmed = trimBlanks(current);
            if (!trimmed.empty())
                lines_.push_back(trimmed);
            current.clear();
        } else {
            current += c;
        }
    }
    lines_.push_back(trimBlanks(current));
    widthCells_ = 1;
    heightCells_ = static_cast<int>(lines_.size()) / 2 + 1;
    getName(context);
    placeOnGrid(context);
}

namespace {

// Comment texts are converted to UTF-8 and escaped; a text that cannot be converted is left out.
std::string drawnText(std::string_view text) {
    std::optional<std::string> utf8 = ansiToUtf8(text);
    return utf8 ? escapeXml(*utf8) : std::string();
}

} // namespace

SvgWriter& KoComment::drawSvg(SvgWriter& os) {
    int n = static_cast<int>(lines_.size());
    size_t longest = 0;
    for (const std::string& line : lines_)
        longest = std::max(longest, line.size());
    int w = 10 * static_cast<int>(longest);
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x_ - 3 << "\" y=\"" << y_ - 13 << "\" width=\"" << w + 6 << "\" height=\""
       << n * 13 + 3 << "\" style=\"fill:greenYellow;stroke:black;stroke-width:0\"/>\n";
    os << "<text x=\"" << x_ << "\" y=\"" << y_
       << "\" style=\"fill:rgb(0,0,0);font-family:MS-PGothic;font-size:10pt;text-anchor:start\">";
    if (n == 1) {
        os << drawnText(text_.str());
    } else {
        for (int i = 0; i < n; ++i) {
            std::string line = drawnText(lines_[static_cast<size_t>(i)]);
            if (!line.empty())
                os << "<tspan x=\"" << x_ << "\" y=\"" << y_ + 13 * i << "\">" << line << "</tspan>";
        }
    }
    os << "</text>\n";
    os << "</g>\n";
    return os;
}
