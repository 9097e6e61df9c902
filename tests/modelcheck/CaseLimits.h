// How far one call may go on each side of the comparison.
#pragma once

// Loops together may run this many iterations in one step of a model before it counts as endless.
// The C side ends a call after as many basic blocks of the compiled source: each loop iteration runs at
// least one, so a call C ends within the limit never needs more of a right model, and a model that goes
// past it where C ended loops where C does not.
constexpr long ITERATION_LIMIT = 2'000'000;
