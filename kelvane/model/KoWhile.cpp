/*
 * Prints a while loop as a header line followed by the body, which the inherited printBody writes.
 * The condition and body are passed to KoLoop at construction.
 */
#include "model/KoWhile.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoWhile)

KoWhile::KoWhile(KoProgram& program, int line, KoExpression* condition, KoBlock* body,
                 KoInstruction* container)
    : KoLoop(program, condition, body, container) {
    instanceList().append(this);
    // The field is inherited, so it can't stand in this class's initializer list and is assigned
    // here.
    line_ = line;
}

KoWhile::KoWhile(const KoWhile& other) : KoLoop(other) {
    instanceList().append(this);
}

KoWhile::~KoWhile() {
    instanceList().remove(this);
}

SourceText& KoWhile::printSource(SourceText& os) {
    os << "while(";
    if (condition_)
        condition_->printSource(os);
    os << ")" << '\n';
    return printBody(os);
}

void KoWhile::accept(KoVisitor& visitor) {
    visitor.visitKoWhile(this);
}

SourceText& KoWhile::dump(SourceText& os) {
    return os << className() << "(while)\n";
}
