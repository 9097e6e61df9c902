/*
 * Implements the do-while loop, whose condition is printed after the body; storage of both is left
 * to the loop base.
 */
#include "model/KoDoWhile.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoDoWhile)

KoDoWhile::KoDoWhile(KoProgram& program, int line, KoExpression* condition, KoBlock* body,
                     KoInstruction* container)
    : KoLoop(program, condition, body, container) {
    instanceList().append(this);
    line_ = line;
}

KoDoWhile::KoDoWhile(const KoDoWhile& other) : KoLoop(other) {
    instanceList().append(this);
}

KoDoWhile::~KoDoWhile() {
    instanceList().remove(this);
}

// The enclosing block ends the statement with " ;".
SourceText& KoDoWhile::printSource(SourceText& os) {
    os << "do";
    // The body's text follows the keyword with no space between, so it must begin with something
    // that cannot run into "do".
    printBody(os);
    os << "while(";
    // A loop without a condition prints "while()".
    if (condition_)
        condition_->printSource(os);
    return os << ")" << '\n';
}

void KoDoWhile::accept(KoVisitor& visitor) {
    visitor.visitKoDoWhile(this);
}

SourceText& KoDoWhile::dump(SourceText& os) {
    return os << className() << "(do while)\n";
}
