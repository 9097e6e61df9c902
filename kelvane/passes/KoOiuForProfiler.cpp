#include "passes/KoOiuForProfiler.h"

#include "model/KoProgram.h"
#include "passes/InstanceSnapshot.h"

#include "common/OutputProgress.h"
#include "model/KoFor.h"
#include "passes/KoOiuForVisitor.h"

#include <iostream>

KoOiuForProfiler& KoOiuForProfiler::instance() {
    static KoOiuForProfiler* pass = new KoOiuForProfiler;
    return *pass;
}

int KoOiuForProfiler::run(KoProgram& program) {
    setModified(0);
    reportOutputStage("最適化(KoOiuFor)中にエラーが発生しました。", {});
    // A fusion deletes a loop of the copy, so the walk stops at the first one.
    RWTPtrDlist<KoFor> loops = instanceSnapshot(program.list<KoFor>());
    while (!modified() && !loops.isEmpty()) {
        KoOiuForVisitor visitor;
        loops.removeFirst()->accept(visitor);
    }
    std::cout << "Call of oiuFor optimizations : " << KoOiuForVisitor::fusions() << "\n";
    reportOutputStage("最適化(KoOiuFor)後にエラーが発生しました。", {});
    return modified();
}
