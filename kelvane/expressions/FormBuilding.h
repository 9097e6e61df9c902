// Putting a sum or product form in the place of the operator chain it was built from.
#pragma once

class KoBinary;
class KoSP;

// Puts `form`, built from the chain whose top is `chain`, in the chain's place. The operator and negation
// nodes dissolved into the form are detached from their operands, which the form now owns, and deleted.
// When the chain's holder cannot take the form, the chain is left whole (its operands get their parents
// back) and the form is deleted without its terms; false then.
bool installForm(KoBinary* chain, KoSP* form);
