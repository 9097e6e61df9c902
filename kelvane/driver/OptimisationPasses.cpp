#include "driver/OptimisationPasses.h"

namespace OptimisationPasses {

void run(const PassSelection& selection, std::ostream& trace) {
    for (Pass pass : selection.passes())
        trace << "pass not run (not built in): " << passClassName(pass) << "\n";
}

} // namespace OptimisationPasses
