// Puts the converter's heap on the faster allocator, holding no more memory than the run uses.
//
// The converter's model is its output: a run's peak resident size is measured against the size of the
// model file it writes, and must stay below it. On large (2 MiB) pages the allocator's first area of
// 32 MiB was resident whole however little of it was used, and each thread's heap took a large page of
// its own; memory freed between the stages stayed resident too. Here the heap lives on ordinary pages and
// hands freed pages back at once. That costs processor time where memory is freed and taken again, most in
// a traced run's system time; with the allocator's default delay before handing pages back, the peak rose
// above the model again (scripts/bench shows both).
//
// The options have to be set before the allocator takes its first memory, which happens before main() and
// before the constructors of the libraries run; only the program's own pre-initialisation functions run
// earlier than that. Setting an option allocates nothing.
#include <mimalloc.h>

namespace {

void keepHeapCompact(int, char**, char**) {
    mi_option_disable(mi_option_large_os_pages);
    mi_option_enable(mi_option_allow_decommit);
    mi_option_set(mi_option_decommit_delay, 0);
}

__attribute__((section(".preinit_array"),
               used)) void (*const keepHeapCompactAtStart)(int, char**, char**) = keepHeapCompact;

} // namespace
