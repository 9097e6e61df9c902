// Files each function-call subsystem under the diagram of the function it calls.
#pragma once

class Conversion;
class DiagramStems;

// For every call subsystem: its key becomes the diagram file "<stem>_<function>.svg" of the called function,
// preferring the caller's own source stem, then any source in list order whose diagrams carry that stem,
// then the one listed diagram ending in "_<function>.svg" whose source no element names (an empty body).
// A call of a function without a diagram keeps no key. Runs once every listed diagram has been read, with
// the stems read off them.
void bindCallSubsystems(Conversion& model, const DiagramStems& stems);
