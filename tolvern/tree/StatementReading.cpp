#include "tree/StatementReading.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/Element.h"
#include "tree/IfBranches.h"
#include "tree/StatementTree.h"
#include "tree/SwitchBodies.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The records of the group that closed: record 0 the group with its parsed id, record 1 its frame.
struct Records {
    const std::vector<TagRecord>& all;
    size_t count;

    const TagRecord& operator[](size_t i) const {
        static const TagRecord none;
        return i < count && i < all.size() ? all[i] : none;
    }
    // What a text element shows: nothing when it holds only the layout white space before it.
    std::string_view shown(size_t i) const {
        const std::string& text = (*this)[i].text;
        return text.empty() || text[0] == '\n' ? std::string_view() : std::string_view(text);
    }
    bool isText(size_t i) const { return (*this)[i].tag == "text"; }
};

// The bodies of an if chain or a switch: each a link followed by the text "statement <n>", numbered from 1
// in the order they are drawn.
std::vector<std::string> numberedBodies(const Records& group) {
    std::vector<std::string> bodies;
    for (size_t i = 1; i + 1 < group.count; ++i)
        if (group.isText(i) && group[i - 1].tag == "a" &&
            group.shown(i) == "statement " + std::to_string(bodies.size() + 1))
            bodies.emplace_back(group[i - 1].href);
    return bodies;
}

// The body of a loop: its first link.
std::vector<std::string> loopBody(const Records& group) {
    for (size_t i = 1; i < group.count; ++i)
        if (group[i].tag == "a")
            return group[i].href.empty() ? std::vector<std::string>{} : std::vector<std::string>{group[i].href};
    return {};
}

// Whether a node leaves its body, and how: its caption is the last text that names a kind of node, read
// from the end past the signs of an arithmetic node's inputs, and a node of a kind is drawn with a label
// before its caption. A comment box is no statement.
std::optional<Statement::Kind> exitOf(const Records& group) {
    const std::string_view first = group[1].tag;
    if (group.count < 2 || (first != "rect" && first != "polygon" && first != "ellipse"))
        return std::nullopt;
    const CaptionRow* row = nullptr;
    for (size_t i = group.count; i-- > 0;) {
        const TagRecord& record = group[i];
        if (!record.text.empty() && record.text[0] == '\n') {
            if (record.style.find("fill:greenYellow") != std::string::npos)
                return std::nullopt;
            continue;
        }
        const std::string_view text = record.text;
        if (text == "+" || text == "-" || text == "\xC3\x97" || text == "\xC3\xB7")
            continue;
        if (!row) {
            row = captionRow(text);
            continue;
        }
        // The label, just before the caption.
        if (row->makesNoBlock)
            return Statement::Kind::Break;
        if (blockTypeOf(row->blockType) == BlockType::Outport)
            return Statement::Kind::Return;
        return std::nullopt;
    }
    if (!row && group.shown(group.count - 1) == "Continue")
        return Statement::Kind::Continue;
    return std::nullopt;
}

} // namespace

std::optional<Statement> statementOfGroup(const Conversion& model, std::vector<std::string>& bodies) {
    const Records group{model.tag_records, model.svg_tag_cnt};
    const std::string_view caption = group.count > 0 ? group.shown(group.count - 1) : std::string_view();
    Statement statement;
    bodies.clear();
    if (caption == "IfElseIfElse") {
        statement.kind = Statement::Kind::If;
        bodies = numberedBodies(group);
        const std::vector<DrawnIfBranch> branches = drawnIfBranches(group.all, group.count);
        statement.hasElse = !std::all_of(branches.begin(), branches.end(), testsCondition);
    } else if (caption == "Switch") {
        // Drawn otherwise, it is no switch the lowering can build.
        if (group.shown(5) != "switch")
            return std::nullopt;
        statement.kind = Statement::Kind::Switch;
        bodies = numberedBodies(group);
        statement.defaultOnly = isDefaultOnly(drawnSwitch(group.all, group.count));
    } else if (caption == "For" || caption == "While" || caption == "DoWhile") {
        statement.kind = caption == "For"     ? Statement::Kind::For
                         : caption == "While" ? Statement::Kind::While
                                              : Statement::Kind::DoWhile;
        bodies = loopBody(group);
    } else if (caption == "Question") {
        return std::nullopt;
    } else if (const std::optional<Statement::Kind> exit = exitOf(group)) {
        statement.kind = *exit;
        // A `return;` is drawn with no input; a return of a value with one.
        statement.isVoid = *exit == Statement::Kind::Return && group[0].inputs == 0;
        const std::array<int32_t, 4> box = boxPosition(group[1]);
        statement.x = box[LEFT];
        statement.y = box[TOP];
    } else {
        return std::nullopt;
    }
    statement.line = group[0].source_line;
    statement.node = group[0].number;
    statement.diagram = model.currentSystem();
    statement.sourceFile = model.current_source_file;
    return statement;
}

void StatementReading::noteLines(const Conversion& model) {
    if (diagram_ != model.currentSystem()) {
        diagram_ = model.currentSystem();
        lastLine_ = 0;
    }
    for (; looked_ < model.elements.size(); ++looked_) {
        const Element& e = model.elements[looked_];
        if (e.kind == BLOCK && e.system == diagram_ && e.block->src_line != 0)
            lastLine_ = e.block->src_line;
    }
}

LoweredGroup StatementReading::groupClosed(Conversion& model) {
    std::vector<std::string> bodies;
    std::optional<Statement> statement = statementOfGroup(model, bodies);
    noteLines(model);
    // A node the analyser gives no line (a switch) stands on the line of the statement drawn before it, as
    // its blocks do (StatementPlace.h).
    if (statement && statement->line == 0)
        statement->line = lastLine_;
    const size_t first = model.elements.size();
    const LoweredGroup lowered = lowering_.groupClosed(model);
    if (!statement)
        return lowered;
    statement->continuesUnderElse = lowered.chainGoesOnUnderElse;
    statement->firstElement = static_cast<uint32_t>(first);
    statement->endElement = static_cast<uint32_t>(model.elements.size());
    tree_.noteStatement(std::move(*statement), std::move(bodies));
    return lowered;
}
