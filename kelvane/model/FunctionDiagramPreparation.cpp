/*
 * Runs the visitor passes that ready a function body for drawing, in a fixed order over the same
 * block, so each pass sees what the earlier ones left.
 */
#include "FunctionDiagramPreparation.h"

#include "KoBaxMain.h"
#include "KoBlock.h"
#include "KoExactComparator.h"
#include "KoIfChainGrouper.h"
#include "KoProductBuilder.h"
#include "KoReferenceMerger.h"
#include "KoSumBuilder.h"

// The caller chooses branchOffLink here, whereas prepareBodyForDrawing() takes it from KoBaxMain.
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
