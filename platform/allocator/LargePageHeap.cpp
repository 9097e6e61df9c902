// Puts the program's heap on large (2 MiB) pages of a faster allocator.
//
// The analyser builds models of a few hundred megabytes out of millions of small objects (the converter,
// whose peak is measured against its output, has a heap of its own: CompactHeap.cpp). With 4 KiB pages, touching that memory for the first time costs one page fault a page, and on
// virtual machines a page fault is dear: it was a third of a run. mimalloc, asked for large OS pages,
// takes its memory in 2 MiB aligned pieces and lets the kernel back them with transparent huge pages.
//
// The option has to be set before the allocator takes its first memory, which happens before main() and
// before the constructors of the libraries run; only the program's own pre-initialisation functions run
// earlier than that. Setting an option allocates nothing.
//
// Memory freed during a run stays committed: the programs free and allocate again all the time, and memory
// handed back to the kernel comes back as fresh pages that it zeroes again, one fault each. Nothing is given
// back early, so the peak resident size stays the peak of what the run holds.
#include <mimalloc.h>

namespace {

void useLargePages(int, char**, char**)
{
    mi_option_enable(mi_option_large_os_pages);
    mi_option_disable(mi_option_allow_decommit);
}

__attribute__((section(".preinit_array"), used)) void (*const useLargePagesAtStart)(int, char**, char**) =
    useLargePages;

} // namespace
