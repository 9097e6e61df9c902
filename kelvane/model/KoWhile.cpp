#include "model/KoWhile.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoWhile)

KoWhile::KoWhile(KoProgram& program, int line, KoExpression* condition, KoBlock* body,
                 KoInstruction* container)
    : KoLoop(program, condition, body, container) {
    instanceList().append(this);
    line_ = line;
}

KoWhile::KoWhile(const KoWhile& other) : KoLoop(other) {
    instanceList().append(this);
}

KoWhile::~KoWhile() {
    instanceList().remove(this);
}

std::ostream& KoWhile::printSource(std::ostream& os) {
    os << "while(";
    if (condition_)
        condition_->printSource(os);
    os << ")" << std::endl;
    return printBody(os);
}

void KoWhile::accept(KoVisitor& visitor) {
    visitor.visitKoWhile(this);
}

std::ostream& KoWhile::dump(std::ostream& os) {
    return os << className() << "(while)\n";
}
