#include "FunctionDiagramPreparation.h"

#include "KoBaxMain.h"
#include "KoBlock.h"
#include "KoBreak.h"
#include "KoCall.h"
#include "KoCallVar.h"
#include "KoComment.h"
#include "KoContinue.h"
#include "KoIfChainGrouper.h"
#include "KoProductBuilder.h"
#include "KoReturn.h"
#include "KoSumBuilder.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// The statement that encloses `statement`; return, break, continue and comment statements keep their
// block apart from the container.
KoInstruction* enclosingStatement(KoInstruction* statement) {
    if (statement->container())
        return statement->container();
    if (statement->isA("KoReturn"))
        return static_cast<KoReturn*>(statement)->block();
    if (statement->isA("KoBreak"))
        return static_cast<KoBreak*>(statement)->block();
    if (statement->isA("KoContinue"))
        return static_cast<KoContinue*>(statement)->block();
    if (statement->isA("KoComment"))
        return static_cast<KoComment*>(statement)->block();
    return nullptr;
}

bool isInside(KoInstruction* statement, const KoBlock* body) {
    for (KoInstruction* s = statement; s; s = enclosingStatement(s))
        if (s == body)
            return true;
    return false;
}

bool isDrawnRead(KoCall* reference) {
    bool readKind = reference->isA("KoCallVar") || reference->isA("KoCallAddress") ||
                    reference->isA("KoCallField") || reference->isA("KoModifyingUnary");
    if (!readKind || reference->isAssignmentTarget())
        return false;
    for (KoExpression* p = reference->parent(); p && p != reference; p = p->parent()) {
        // A call's arguments and the parts of a conditional expression are shown in their box as text;
        // element and member accesses and increments are drawn whole.
        if (p->isA("KoCallFx") || p->isA("KoQuestion") || p->isA("KoCallAddress") || p->isA("KoCallField") ||
            p->isA("KoModifyingUnary"))
            return false;
        if (p->parent() == p)
            break;
    }
    KoInstruction* statement = reference->container();
    // References of loop and if conditions are drawn by their statement; definitions are not walked.
    return statement && !statement->isA("KoLoop") && !statement->isA("KoConditional") &&
           !statement->isA("KoDef");
}

std::string sourceText(KoExpression* expression) {
    std::ostringstream text;
    expression->printSource(text);
    return text.str();
}

bool sameRead(KoCall* a, KoCall* b) {
    if (a->className() != b->className())
        return false;
    if (a->isA("KoCallVar") && a->getDefinition() != b->getDefinition())
        return false;
    return sourceText(a) == sourceText(b);
}

} // namespace

void assignReadRepresentatives(KoBlock* body, bool branchOffLink) {
    struct Read {
        KoCall* reference;
        KoInstruction* block; // the block enclosing the read's statement, as the statement names it
    };
    std::vector<Read> reads;
    // Live references in the order they were made, which is the order of the source.
    for (KoCall* reference : KoCall::instanceList()) {
        KoInstruction* statement = reference->container();
        if (!statement || !isInside(statement, body) || !isDrawnRead(reference))
            continue;
        KoInstruction* block = statement->container();
        KoCall* representative = reference;
        if (branchOffLink && block)
            for (const Read& earlier : reads)
                if (earlier.block == block && sameRead(earlier.reference, reference)) {
                    representative = earlier.reference;
                    break;
                }
        reference->setRepresentative(representative);
        if (representative == reference)
            reads.push_back({reference, block});
    }
}

void prepareBodyForDrawing(KoBlock* body) {
    if (!body)
        return;
    KoSumBuilder sums;
    body->accept(sums);
    KoProductBuilder products;
    body->accept(products);
    assignReadRepresentatives(body, KoBaxMain::instance().branchOffLink());
    KoIfChainGrouper chains;
    body->accept(chains);
}
