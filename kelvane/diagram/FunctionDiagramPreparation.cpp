#include "diagram/FunctionDiagramPreparation.h"

#include "driver/KoBaxMain.h"
#include "model/KoBlock.h"
#include "passes/KoExactComparator.h"
#include "diagram/KoIfChainGrouper.h"
#include "expressions/KoProductBuilder.h"
#include "diagram/KoReferenceMerger.h"
#include "expressions/KoSumBuilder.h"

void assignReadRepresentatives(KoBlock* body, bool branchOffLink) {
    if (!body)
        return;
    KoReferenceMerger merger(&KoExactComparator::instance(), branchOffLink);
    body->accept(merger);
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
