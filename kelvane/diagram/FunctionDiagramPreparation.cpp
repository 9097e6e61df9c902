/*
 * Rewrites a function body in place for drawing: initialiser lists first, then sums, products,
 * read representatives and if chains, each step walking the body as the one before left it; a null
 * body is left alone.
 */
#include "diagram/FunctionDiagramPreparation.h"

#include "diagram/DrawingContext.h"
#include "diagram/InitializerLists.h"
#include "diagram/KoIfChainGrouper.h"
#include "diagram/KoReferenceMerger.h"
#include "expressions/KoProductBuilder.h"
#include "expressions/KoSumBuilder.h"
#include "model/KoBlock.h"
#include "passes/KoExactComparator.h"

void assignReadRepresentatives(KoBlock* body, bool branchOffLink) {
    if (!body)
        return;
    const KoExactComparator exact;
    // The merger gets the comparator by address, so it is declared first and outlives it.
    KoReferenceMerger merger(&exact, branchOffLink);
    merger.walk(body);
}

void prepareBodyForDrawing(KoBlock* body, const DrawingContext& context) {
    if (!body)
        return;
    // First: the reads of a list's one value are merged as any initialiser's.
    spellOutInitializerLists(body);
    KoSumBuilder sums;
    sums.walk(body);
    KoProductBuilder products;
    products.walk(body);
    assignReadRepresentatives(body, context.options().branchOffLink);
    KoIfChainGrouper chains;
    chains.walk(body);
}
