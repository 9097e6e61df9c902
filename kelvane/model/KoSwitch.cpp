#include "model/KoSwitch.h"

#include "diagram/BlockLayout.h"
#include "diagram/BodyDiagramFile.h"
#include "diagram/DiagramGeometry.h"
#include "diagram/KoGrid.h"
#include "diagram/TableBox.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoVisitor.h"

#include <algorithm>

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoSwitch)

KoSwitch::KoSwitch(KoExpression* expression, KoCases* cases, KoBlock* enclosingBlock)
    : KoInstruction(nullptr), expression_(expression), cases_(cases), enclosingBlock_(enclosingBlock) {
    instanceList().append(this);
    if (expression_)
        expression_->setContainer(this);
}

KoSwitch::KoSwitch(const KoSwitch& other)
    : KoInstruction(nullptr), expression_(other.expression_), cases_(other.cases_),
      enclosingBlock_(other.enclosingBlock_) {
    line_ = other.line_;
    instanceList().append(this);
    if (expression_)
        expression_->setContainer(this);
}

KoSwitch::~KoSwitch() {
    if (program().tearingDown())
        return;
    if (enclosingBlock_)
        enclosingBlock_->instructions().remove(this);
    instanceList().remove(this);
    KoSwitch* expressionHolder = nullptr;
    bool casesHeld = false;
    for (KoSwitch* other : instanceList()) {
        if (!expressionHolder && other->expression_ == expression_)
            expressionHolder = other;
        casesHeld = casesHeld || other->cases_ == cases_;
    }
    if (expressionHolder) {
        if (expression_->container() == this)
            expression_->setContainer(expressionHolder);
    } else {
        delete expression_;
    }
    if (!casesHeld)
        delete cases_;
}

std::ostream& KoSwitch::printSource(std::ostream& os) {
    os << "switch(";
    if (expression_)
        expression_->printSource(os);
    os << ")" << std::endl << "{" << std::endl;
    if (cases_)
        cases_->printSource(os);
    return os << "}" << std::endl;
}

void KoSwitch::setContainer(KoInstruction* container) {
    enclosingBlock_ = container && container->isA("KoBlock") ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
    if (cases_)
        cases_->setContainer(container);
}

void KoSwitch::accept(KoVisitor& visitor) {
    visitor.visitKoSwitch(this);
}

std::ostream& KoSwitch::dump(std::ostream& os) {
    return os << className() << "(switch)\n";
}

int KoSwitch::tableRows() const {
    int rows = 2;
    if (cases_)
        for (KoCase* group : cases_->caseGroups())
            rows += group->labelCount() + 2;
    return rows;
}

void KoSwitch::layout(DrawingContext& context) {
    labelLen_ = 6;
    labelParts_ = 2;
    firstPartLen_ = 4;
    secondPartLen_ = 0;
    if (expression_)
        secondPartLen_ = std::max(secondPartLen_, expression_->labelLength());
    int number = 0;
    if (cases_)
        for (KoCase* group : cases_->caseGroups()) {
            ++number;
            labelLen_ = std::max(labelLen_, static_cast<int>(("statement " + std::to_string(number)).size()));
            if (!group->labels())
                continue;
            for (KoSwitchLabel* label : group->labels()->labels()) {
                if (label->expression())
                    secondPartLen_ = std::max(secondPartLen_, label->expression()->labelLength());
                else
                    firstPartLen_ = std::max(firstPartLen_, 7);
            }
        }
    KoGrid* grid = context.currentGrid();
    column_ = 0;
    row_ = grid ? grid->rowCount() : 0;
    heightCells_ = (4 * tableRows() + 11) / 6;
    computeSize();
    getName(context);
    if (grid)
        grid->place(this);
    if (cases_)
        for (KoCase* group : cases_->caseGroups())
            if (group->body())
                layoutBlockDiagram(*group->body(), context);
}

// Row q of the table starts at y + PH * q / R; products are formed before dividing.
SvgWriter& KoSwitch::drawSvg(SvgWriter& os) {
    const int rows = tableRows();
    const int x = x_ + cellWidth / 6;
    const int y = y_ + cellHeight / 6;
    const int pw = pixelWidth_;
    const int ph = pixelHeight_;
    const int split = splitX_;
    const int valueX = x + (split + pw) / 2;
    TableBox::openGroup(os, *this);
    TableBox::rect(os, x, y, pw, ph, TableBox::white);
    TableBox::rect(os, x, y, pw, ph / rows, TableBox::yellow);
    TableBox::rect(os, x, y + ph / rows, split, ph / rows, TableBox::lightGreen);
    TableBox::rect(os, x + split, y + ph / rows, pw - split, ph / rows, TableBox::white);
    TableBox::text(os, x + pw / 2, y + ph / (2 * rows), "switch");
    TableBox::text(os, x + split / 2, y + 3 * ph / (2 * rows), "exp");
    TableBox::text(os, valueX, y + 3 * ph / (2 * rows), TableBox::sourceText(expression_));
    int row = 2;
    int number = 0;
    if (cases_)
        for (KoCase* group : cases_->caseGroups()) {
            ++number;
            const int labels = group->labelCount();
            if (labels == 0)
                continue;
            int q = row;
            for (KoSwitchLabel* label : group->labels()->labels()) {
                TableBox::rect(os, x, y + ph * q / rows, split, ph / rows, TableBox::lightGreen);
                TableBox::rect(os, x + split, y + ph * q / rows, pw - split, ph / rows, TableBox::white);
                const int textY = y + ph * (2 * q + 1) / (2 * rows);
                TableBox::text(os, x + split / 2, textY, label->isDefault() ? "default" : "case");
                if (!label->isDefault())
                    TableBox::text(os, valueX, textY, TableBox::sourceText(label->expression()));
                ++q;
            }
            TableBox::rect(os, x, y + ph * (row + labels) / rows, pw, 2 * ph / rows, TableBox::cyan);
            row += labels;
            BodyDiagramNames names =
                os.context().bodyDiagramNames(group->labels()->labels().first()->line() + 1);
            TableBox::openLink(os, names.linkTarget);
            TableBox::text(os, x + pw / 2, y + ph * (row + 1) / rows, "statement " + std::to_string(number));
            TableBox::closeLink(os);
            row += 2;
            if (group->body())
                writeBodyDiagram(*group->body(), names.filePath, os.context());
        }
    drawCaption(os);
    return TableBox::closeGroup(os);
}
