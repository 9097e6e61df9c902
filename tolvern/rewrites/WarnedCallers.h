// A function whose model calls a function the converter warned about computes with that function's model:
// it may differ from its C as well, so it is warned about too, and so are its own callers.
#pragma once

class Conversion;

// Warns about every function that calls, directly or through others, a function warned about so far.
void warnCallersOfWarned(Conversion& model);
