/*
 * Stores an if / else-if / else sequence as parallel lists of bodies, conditions and lines, where
 * one index describes one branch. Branches are added in source order, and a null condition after
 * the first branch means else. Conditions can also be cut into lines for drawing, which has to be
 * done again after branches are added.
 */
#include "model/KoIfElseIfElse.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoConditional.h"
#include "model/KoVisitor.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoIfElseIfElse)

KoIfElseIfElse::KoIfElseIfElse(KoProgram& program, KoInstruction* container)
    : KoInstruction(program, container) {
    instanceList().append(this);
}

// The copy refers to the same bodies and conditions as the original. The cut condition lines are
// not taken over, so cutConditions must run on the copy.
KoIfElseIfElse::KoIfElseIfElse(const KoIfElseIfElse& other)
    : KoInstruction(other.program(), other.container_), bodies_(other.bodies_),
      conditions_(other.conditions_), lines_(other.lines_) {
    instanceList().append(this);
}

// Bodies and conditions are not deleted, since the chain only refers to them.
KoIfElseIfElse::~KoIfElseIfElse() {
    instanceList().remove(this);
}

// All three lists grow together; the other methods index them by the same number without checking.
void KoIfElseIfElse::addBranch(KoBlock* body, KoExpression* condition, int line) {
    bodies_.push_back(body);
    conditions_.push_back(condition);
    lines_.push_back(line);
}

SourceText& KoIfElseIfElse::printSource(SourceText& os) {
    for (int i = 0; i < branchCount(); ++i) {
        // Only a branch after the first can be the else, and it ends the output: any branch behind
        // it would not be printed.
        if (i > 0 && !conditions_[i]) {
            os << "else" << '\n';
            printBranch(os, bodies_[i]);
            break;
        }
        os << (i == 0 ? "if (" : "else if (");
        if (conditions_[i])
            conditions_[i]->printSource(os);
        os << ")" << '\n';
        printBranch(os, bodies_[i]);
    }
    return os;
}

void KoIfElseIfElse::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    // Bodies may be null, as for an else branch added without a block.
    for (KoBlock* body : bodies_)
        if (body)
            body->setContainer(container);
}

void KoIfElseIfElse::accept(KoVisitor& visitor) {
    // A chain has no visitor operation of its own and appears as a plain instruction.
    visitor.visitKoInstruction(this);
}

SourceText& KoIfElseIfElse::dump(SourceText& os) {
    return os << className() << "(if else if else)\n";
}

// The line of the first branch stands for the chain; 0 means that it has no branches yet.
int KoIfElseIfElse::getLine() {
    return lines_.empty() ? 0 : lines_.front();
}

// A condition is shown one "||" operand per line. A condition whose box text is empty still gets one
// (empty) line, so that every condition row is as high as its drawing assumes.
void KoIfElseIfElse::cutConditions() {
    // Starts afresh on each call, with one entry per branch; an else keeps an empty entry.
    conditionPieces_.assign(bodies_.size(), {});
    for (int i = 0; i < branchCount(); ++i) {
        if (!conditions_[i])
            continue;
        RWCString label;
        conditions_[i]->appendLabel(label);
        std::string_view text = label.str();
        std::vector<std::string>& pieces = conditionPieces_[i];
        for (size_t start = 0;;) {
            // For "a||b" the first search ends at 1 and yields "a"; start becomes 3, nothing more
            // is found, and the rest is stored as "||b". The search goes by text alone, so
            // "(a||b)&&c" is cut into "(a" and "||b)&&c".
            size_t end = text.find("||", start);
            std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
            // Empty pieces are dropped, and the operator is put back only in front of later
            // pieces, so the first line never starts with it.
            if (!piece.empty())
                pieces.emplace_back(pieces.empty() ? std::string(piece) : "||" + std::string(piece));
            if (end == std::string_view::npos)
                break;
            // Steps over the two characters of "||". If the text ends there, start equals its
            // length, which substr accepts, giving an empty piece.
            start = end + 2;
        }
        if (pieces.empty())
            pieces.emplace_back();
    }
}
