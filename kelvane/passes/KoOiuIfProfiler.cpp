#include "passes/KoOiuIfProfiler.h"

#include "model/KoProgram.h"
#include "passes/InstanceSnapshot.h"

#include "common/OutputProgress.h"
#include "model/KoConditional.h"
#include "passes/KoOiuIfVisitor.h"

#include <iostream>

KoOiuIfProfiler& KoOiuIfProfiler::instance() {
    static KoOiuIfProfiler* pass = new KoOiuIfProfiler;
    return *pass;
}

int KoOiuIfProfiler::run(KoProgram& program) {
    // A merge deletes a statement of the copy, so the walk stops at the first one.
    const RWTPtrDlist<KoConditional> statements = instanceSnapshot(program.list<KoConditional>());
    KoOiuIfVisitor visitor;
    setModified(0);
    reportOutputStage("最適化(KoOiuIf)中にエラーが発生しました。", {});
    for (KoConditional* statement : statements) {
        if (modified())
            break;
        std::cout << "START IF PROFILE\n";
        reportOutputStage("最適化(KoOiuIf)中(Visit)にエラーが発生しました。", {});
        statement->accept(visitor);
        reportOutputStage("最適化(KoOiuIf)後(Visit)にエラーが発生しました。", {});
        std::cout << "END IF PROFILE\n";
    }
    std::cout << "Call of oiuIf optimizations : " << KoOiuIfVisitor::merges() << "\n";
    reportOutputStage("最適化(KoOiuIf)後にエラーが発生しました。", {});
    return modified();
}
