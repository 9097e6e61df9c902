#include "model/KoBlock.h"

#include "diagram/DiagramGeometry.h"
#include "diagram/KoBlockNodeCollector.h"
#include "diagram/KoGrid.h"
#include "model/DeclarationSections.h"
#include "model/KoDef.h"
#include "model/KoLink.h"
#include "model/KoProject.h"
#include "model/KoTaggedType.h"
#include "model/KoVisitor.h"

using namespace DiagramGeometry;

KO_DEFINE_INSTANCE_LIST(KoBlock)

namespace {
unsigned long long blocksMade = 0;
}

void copyInstructionList(const RWTPtrDlist<KoInstruction>& source, RWTPtrDlist<KoInstruction>& destination) {
    destination.clear();
    for (KoInstruction* statement : source)
        destination.append(statement->clone());
}

KoBlock::KoBlock(KoInstruction* container, const RWTPtrDlist<KoInstruction>& statements)
    : KoInstruction(container), serial_(++blocksMade), height_(topMargin), statements_(statements) {
    for (KoInstruction* statement : statements_)
        statement->setContainer(this);
    instanceList().append(this);
}

KoBlock::KoBlock(const KoBlock& other)
    : KoInstruction(other), serial_(++blocksMade), height_(topMargin), structures_(other.structures_),
      unions_(other.unions_), typedefs_(other.typedefs_), definitions_(other.definitions_) {
    copyInstructionList(other.statements_, statements_);
    sharingBlocks().emplace(other.serial_, const_cast<KoBlock*>(&other));
    shareDefinitions();
    for (KoDef* definition : definitions_)
        definition->setContainer(this);
    for (KoInstruction* statement : statements_)
        statement->setContainer(this);
    instanceList().append(this);
}

KoBlock::~KoBlock() {
    for (size_t n = statements_.entries(); n > 0; --n)
        delete statements_.removeFirst();
    instanceList().remove(this);
    // A copy shares its definitions with the block it was copied from and is their container; give them
    // back to another block that lists them (the first made), so that none is left pointing here.
    auto& sharing = sharingBlocks();
    sharing.erase(serial_);
    for (KoDef* definition : definitions_) {
        if (definition->container() != this)
            continue;
        KoBlock* holder = nullptr;
        for (auto& [serial, block] : sharing)
            if (block->lists(definition)) {
                holder = block;
                break;
            }
        definition->setContainer(holder);
    }
    structures_.clear();
    unions_.clear();
    typedefs_.clear();
    definitions_.clear();
    enums_.clear();
    delete flowNodes_;
    delete grid_;
}

std::ostream& KoBlock::printSource(std::ostream& os) {
    os << "{\n";
    DeclarationSections::printTypes(*this, os);
    DeclarationSections::printDefinitions(*this, os);
    for (KoInstruction* statement : statements_) {
        statement->printSource(os);
        if (!statement->isA("KoBlock") && !statement->isA("KoConditional"))
            os << " ;";
        os << "\n";
    }
    return os << "}\n";
}

void KoBlock::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    for (KoInstruction* statement : statements_)
        statement->setContainer(this);
}

void KoBlock::accept(KoVisitor& visitor) {
    visitor.visitKoBlock(this);
}

std::ostream& KoBlock::dump(std::ostream& os) {
    os << className() << "(Block)\n";
    for (KoInstruction* statement : statements_)
        statement->dump(os);
    return os;
}

void KoBlock::addInstruction(KoInstruction* statement) {
    if (!statement)
        return;
    statements_.append(statement);
    statement->setContainer(this);
}

void KoBlock::adoptDefinitions(const RWTPtrDlist<KoDef>& definitions) {
    for (KoDef* definition : definitions) {
        definition->setContainer(this);
        definitions_.append(definition);
    }
}

bool KoBlock::hasDeclarations() const {
    return !definitions_.isEmpty() || !typedefs_.isEmpty() || !structures_.isEmpty() || !unions_.isEmpty();
}

// What is put into this block's list gets this block as its container.
bool KoBlock::replaceInstruction(KoInstruction* old, KoBlock* replacement) {
    size_t index = statements_.index(old);
    if (index == RWTPtrDlist<KoInstruction>::npos)
        return false;
    if (replacement->hasDeclarations()) {
        statements_.insertAt(index, replacement);
        replacement->setContainer(this);
    } else {
        for (KoInstruction* statement : replacement->statements_) {
            statements_.insertAt(index++, statement);
            statement->setContainer(this);
        }
        // The statements now belong here; deleting the emptied block must not take them along.
        replacement->statements_.clear();
    }
    statements_.remove(old);
    return true;
}

bool KoBlock::replaceStatement(KoInstruction* old, KoInstruction* replacement) {
    size_t index = statements_.index(old);
    if (index == RWTPtrDlist<KoInstruction>::npos)
        return false;
    statements_.insertAt(index, replacement);
    replacement->setContainer(this);
    statements_.remove(old);
    return true;
}

bool KoBlock::replaceDefinition(KoDef* old, KoDef* replacement) {
    size_t index = definitions_.index(old);
    if (index == RWTPtrDlist<KoDef>::npos)
        return false;
    definitions_.insertAt(index, replacement);
    replacement->setContainer(this);
    definitions_.remove(old);
    return true;
}

KoDef* KoBlock::findDefinition(std::string_view identifier, const KoBlock* stop) {
    for (KoInstruction* scope = this; scope; scope = scope->container()) {
        if (scope == stop)
            return nullptr;
        if (!scope->isA("KoBlock"))
            continue;
        auto* block = static_cast<KoBlock*>(scope);
        if (KoDef* definition = block->definitionIndex_.find(block->definitions_, identifier))
            return definition;
    }
    return nullptr;
}

void KoBlock::shareDefinitions() {
    sharingBlocks().emplace(serial_, this);
}

std::map<unsigned long long, KoBlock*>& KoBlock::sharingBlocks() {
    static auto& blocks = *new std::map<unsigned long long, KoBlock*>;
    return blocks;
}

bool KoBlock::lists(KoDef* definition) {
    // The index finds the first of each name; a later one of the same name needs the walk.
    KoDef* named = definitionIndex_.find(definitions_, definition->identifier().str());
    return named == definition || (named && definitions_.contains(definition));
}

KoTaggedType* KoBlock::findTypedef(std::string_view name) {
    return typedefIndex_.find(typedefs_, name);
}

KoEnumValue* KoBlock::findEnumerator(std::string_view name) {
    return enumeratorIndex_.find(enums_, name);
}

std::string_view KoBlock::TypedefName::operator()(const KoTaggedType* type) const {
    return type->name().str();
}

std::string_view KoBlock::DefinitionName::operator()(const KoDef* definition) const {
    return definition->identifier().str();
}

void KoBlock::layout(DrawingContext& context) {
    for (KoDef* definition : definitions_)
        if (!definition->identifier().isNull())
            definition->layout(context);
    for (KoInstruction* statement : statements_)
        statement->layout(context);
}

SvgWriter& KoBlock::drawSvg(SvgWriter& os) {
    for (KoDef* definition : definitions_)
        if (!definition->identifier().isNull())
            definition->drawDefinition(os) << "\n";
    for (KoInstruction* statement : statements_)
        statement->drawSvg(os) << "\n";
    return os;
}

SvgWriter& KoBlock::drawLinks(SvgWriter& os) {
    for (KoInstruction* statement : statements_)
        statement->drawLinks(os);
    return os;
}

// START takes its number before every node and link of the diagram, STOP and the flow line after them.
void KoBlock::layoutDiagram(DrawingContext& context) {
    KoBlock* saved = context.currentBlock();
    context.setCurrentBlock(this);
    startNumber_ = context.nextElementNumber();
    delete grid_;
    grid_ = new KoGrid(context.leftMargin());
    layout(context);
    grid_->addChannels();
    grid_->routeAll();
    grid_->computeCoordinates();
    grid_->adjustRows();
    stopNumber_ = context.nextElementNumber();
    flowNumber_ = context.nextElementNumber();

    KoBlockNodeCollector collector;
    accept(collector);
    delete flowNodes_;
    flowNodes_ = new RWTPtrDlist<KoObject>;
    for (KoObject* element : collector.elements())
        if (KoObject* node = element->diagramNode())
            flowNodes_->append(node);
    context.setCurrentBlock(saved);
}

void KoBlock::releaseLayout() {
    delete grid_;
    grid_ = nullptr;
    delete flowNodes_;
    flowNodes_ = nullptr;
}

namespace {

const char* const boxStyle = "fill:white; stroke:black;stroke-width:1";
const char* const textStyle =
    "fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;font-style:normal;text-anchor:middle";

} // namespace

SvgWriter& KoBlock::drawFrame(SvgWriter& os) {
    height_ = grid_ ? grid_->height() : topMargin;
    const int h = height_;
    const bool simulink = os.context().options().fSimulink;
    const int boxX = frameX + cellWidth / 6;
    const int textX = frameX + cellWidth / 2;
    const int boxWidth = cellWidth * 4 / 6;
    const int boxHeight = cellHeight * 4 / 6;

    if (!simulink) {
        os << "<g id=\"A" << startNumber_ << "l0r0w1h1x" << frameX << "y" << frameY << "\">\n";
        os << "<rect x=\"" << boxX << "\" y=\"" << frameY + cellHeight / 6 << "\" rx=\"5\" ry=\"5\" width=\""
           << boxWidth << "\" height=\"" << boxHeight << "\" style=\"" << boxStyle << "\"/>\n";
        os << "<text x=\"" << textX << "\" y=\"" << frameY + cellHeight / 2 << "\" style=\"" << textStyle
           << "\">START</text>\n";
        os << "</g>\n";
    }
    drawSvg(os);
    if (simulink)
        return os;

    os << "<g id=\"A" << stopNumber_ << "l0r0w1h1x" << frameX << "y" << h - frameY - cellHeight << "\">\n";
    os << "<rect x=\"" << boxX << "\" y=\"" << h - frameY - (cellHeight * 5) / 6
       << "\" rx=\"5\" ry=\"5\" width=\"" << boxWidth << "\" height=\"" << boxHeight << "\" style=\""
       << boxStyle << "\"/>\n";
    os << "<text x=\"" << textX << "\" y=\"" << h - cellHeight / 2 - frameY << "\" style=\"" << textStyle
       << "\">STOP</text>\n";
    os << "</g>\n";

    const int lineX = textX;
    const int lineTop = frameY + (cellHeight * 5) / 6;
    os << "<g id=\"O" << flowNumber_ << "A" << startNumber_ << "a0p0A" << stopNumber_ << "a0p0\">\n";
    drawFlowLine(os, lineX, lineTop, lineX, h - lineTop);
    drawFlowArrow(os, lineX, h - lineTop - 1, lineX - 3, h - lineTop - 7, lineX + 3, h - lineTop - 7);
    os << "</g>\n";

    if (!flowNodes_)
        return os;
    for (KoObject* node : *flowNodes_) {
        if (node->className() == "KoComment")
            continue;
        int n = os.context().nextElementNumber();
        os << "<g id=\"O" << n << "O" << flowNumber_ << "a0p0"
           << kindAndNumber(node->getId(os.context()).str()) << "a0p0\">\n";
        int yC = node->y() + cellHeight / 2;
        int xE = node->x() + cellWidth / 6;
        os << "<g>\n";
        drawFlowLine(os, lineX, yC, xE, yC);
        os << "<circle cx=\"" << lineX << "\" cy=\"" << yC
           << "\" r=\"2\" style=\"fill:red;stroke:red;stroke-width:1\"/>\n";
        os << "</g>\n";
        drawFlowArrow(os, xE, yC, xE - 6, yC - 3, xE - 6, yC + 3);
        os << "</g>\n";
    }
    return os;
}

SvgWriter& KoBlock::drawFlowLine(SvgWriter& os, int x1, int y1, int x2, int y2) {
    return os << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
              << "\" style=\"fill:none;stroke:red;stroke-width:1\"/>\n";
}

SvgWriter& KoBlock::drawFlowArrow(SvgWriter& os, int x1, int y1, int x2, int y2, int x3, int y3) {
    return os << "<polygon style=\"fill:red;stroke:red;stroke-width:3\"\n"
              << " points=\"" << x1 << "," << y1 << " " << x2 << "," << y2 << " " << x3 << "," << y3
              << "\"/>\n";
}

SvgWriter& KoBlock::writeSvgDocument(SvgWriter& os) {
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    os << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
       << (grid_ ? grid_->width() : 0) << "\" height=\"" << (grid_ ? grid_->height() : 0) << "\">\n";
    drawFrame(os);
    if (grid_)
        grid_->drawLinks(os);
    return os << "</svg>\n";
}
