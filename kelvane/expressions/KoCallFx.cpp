#include "expressions/KoCallFx.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/KoGrid.h"
#include "diagram/SvgText.h"
#include "driver/OutputProgress.h"
#include "expressions/ExpressionText.h"
#include "expressions/KoCallAddress.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

#include <algorithm>

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoCallFx)

KoCallFx::KoCallFx(KoExpression* function, const RWTPtrDlist<KoExpression>& arguments)
    : arguments_(arguments), function_(function) {
    if (function_)
        function_->setParent(this);
    for (KoExpression* argument : arguments_)
        argument->setParent(this);
    instanceList().append(this);
}

KoCallFx::KoCallFx(KoExpression* function, KoBlock*, const RWTPtrDlist<KoExpression>& arguments)
    : KoCallFx(function, arguments) {}

KoCallFx::KoCallFx(const KoCallFx& other)
    : KoCall(other), function_(other.function_ ? other.function_->clone() : nullptr) {
    copyExpressionList(other.arguments_, arguments_);
    if (function_)
        function_->setParent(this);
    for (KoExpression* argument : arguments_)
        argument->setParent(this);
    instanceList().append(this);
}

KoCallFx::~KoCallFx() {
    if (program().tearingDown())
        return;
    arguments_.clearAndDestroy();
    delete function_;
    instanceList().remove(this);
}

KoCall* KoCallFx::function() const {
    return function_ && function_->isA("KoCall") ? static_cast<KoCall*>(function_) : nullptr;
}

std::string KoCallFx::functionName() const {
    return labelText(function_);
}

// The name as the label gives it would lose the parentheses a cast or a dereference of an operator
// needs ("((fn)p)(x)" must not become "(fn) p(x)"), so the C text prints the called expression itself.
// A call through a dereferenced pointer keeps the dereference: fp[0](x) is no C for a function pointer.
std::ostream& KoCallFx::printSource(std::ostream& os) {
    if (function_ && function_->isA("KoCallAddress") &&
        static_cast<KoCallAddress*>(function_)->isDereference()) {
        static_cast<KoCallAddress*>(function_)->printDereference(os);
    } else if (function_ && !bindsAsPostfixOperand(function_)) {
        os << "(";
        function_->printSource(os);
        os << ")";
    } else if (function_) {
        function_->printSource(os);
    }
    os << "(";
    bool first = true;
    for (KoExpression* argument : arguments_) {
        if (!first)
            os << ",";
        first = false;
        argument->printSource(os);
    }
    return os << ")";
}

RWCString& KoCallFx::appendLabel(RWCString& label) {
    if (function_ && !function_->isA("KoCallVar"))
        label.append("(").append(functionName()).append(")");
    else
        label.append(functionName());
    label.append("(");
    bool first = true;
    for (KoExpression* argument : arguments_) {
        if (!first)
            label.append(",");
        first = false;
        label.append(labelText(argument));
    }
    return label.append(")");
}

std::ostream& KoCallFx::dump(std::ostream& os) {
    os << className() << "(Call) ";
    return printSource(os) << "\n";
}

void KoCallFx::layout(DrawingContext& context) {
    widthCells_ = 1;
    const std::string name = functionName();
    if (name == "abs") {
        labelLen_ = 3;
        labelParts_ = 1;
        if (KoExpression* argument = arguments_.first()) {
            // Arguments are otherwise shown as text, so a read among them has no representative; the
            // argument of abs is a box of its own.
            if (argument->isA("KoCall") && !static_cast<KoCall*>(argument)->representative())
                static_cast<KoCall*>(argument)->setRepresentative(static_cast<KoCall*>(argument));
            argument->getName(context);
            connect(context, argument, this);
        }
        placeOnGrid(context);
        reportDebugProgress("bx='" + std::to_string(column_) + "',by='" + std::to_string(row_) + "'");
        return;
    }
    labelParts_ = 2;
    labelLen_ = static_cast<int>(name.size());
    firstPartLen_ = 1;
    secondPartLen_ = 1;
    const int count = static_cast<int>(arguments_.entries());
    for (int i = 1; i <= count; ++i)
        firstPartLen_ = std::max(firstPartLen_, static_cast<int>(("Param " + std::to_string(i)).size()));
    for (KoExpression* argument : arguments_)
        secondPartLen_ = std::max(secondPartLen_, argument->labelLength());
    heightCells_ = count + 1;
    computeSize();
    KoGrid* grid = context.currentGrid();
    if (!grid)
        return;
    column_ = 0;
    row_ = grid->rowCount();
    grid->place(this);
}

namespace {

const char* const textStyle =
    "fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle";

} // namespace

SvgWriter& KoCallFx::drawSvg(SvgWriter& os) {
    const std::string name = functionName();
    const bool abs = name == "abs";
    if (abs)
        for (KoExpression* argument : arguments_)
            argument->drawSvg(os);
    const int x = x_ + cellWidth / 6;
    const int y = y_ + cellHeight / 6;
    const int pw = pixelWidth_;
    const int ph = pixelHeight_;
    const int s = splitX_;
    const int n = static_cast<int>(arguments_.entries());
    const int band = ph / (n + 1);
    os << "<g id=\"" << svgAttribute(getId(os.context()).str()) << "\">\n";
    os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << pw << "\" height=\"" << ph
       << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
    if (abs) {
        os << "<text x=\"" << x + pw / 2 << "\" y=\"" << y + ph / 2 << "\" style=\"" << textStyle
           << "\">|u|</text>\n";
    } else {
        os << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << pw << "\" height=\"" << band
           << "\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n";
        os << "<text x=\"" << x + pw / 2 << "\" y=\"" << y + ph / (2 * n + 2) << "\" style=\"" << textStyle
           << "\">" << svgText(name) << "</text>\n";
        os << "<line x1=\"" << x + 4 << "\" y1=\"" << y << "\" x2=\"" << x + 4 << "\" y2=\"" << y + band
           << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
        os << "<line x1=\"" << x + pw - 4 << "\" y1=\"" << y << "\" x2=\"" << x + pw - 4 << "\" y2=\""
           << y + band << "\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n";
        int i = 0;
        for (KoExpression* argument : arguments_) {
            const int r = y + (ph * (i + 1)) / (n + 1);
            const int t = y + (ph * (2 * i + 3)) / (2 * n + 2);
            std::string value = svgCText(argument);
            if (value.empty())
                value = " ";
            os << "<rect x=\"" << x << "\" y=\"" << r << "\" width=\"" << s << "\" height=\"" << band
               << "\" style=\"fill:lightGreen; stroke:black;stroke-width:1\"/>\n";
            os << "<rect x=\"" << x + s << "\" y=\"" << r << "\" width=\"" << pw - s << "\" height=\"" << band
               << "\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n";
            os << "<text x=\"" << x + s / 2 << "\" y=\"" << t << "\" style=\"" << textStyle << "\">Param "
               << i + 1 << "</text>\n";
            os << "<text x=\"" << x + (s + pw) / 2 << "\" y=\"" << t << "\" style=\"" << textStyle << "\">"
               << value << "</text>\n";
            ++i;
        }
    }
    drawCaption(os);
    return os << "</g>\n";
}

void KoCallFx::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    for (KoExpression* argument : arguments_)
        argument->setContainer(container);
    if (function_)
        function_->setContainer(container);
}

void KoCallFx::accept(KoVisitor& visitor) {
    visitor.visitKoCallFx(this);
}
