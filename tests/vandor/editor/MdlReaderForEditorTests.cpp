// The converter tests' MDL reader, built into the editor tests to check models made from saved drawings.
#include "../../tolvern/MdlReader.cpp"
