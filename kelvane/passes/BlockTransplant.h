// Moves a block's whole content into a new block: its statements, its definitions and the types it
// declares. The old block is left empty, so the statement that owns it can be deleted with it while the
// new block lives on elsewhere; references keep their definitions, which move along.
#pragma once

class KoBlock;

// The new block, with no container yet.
KoBlock* transplantBlock(KoBlock* block);
