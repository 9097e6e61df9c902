// The converter tests' MDL reader, built into the editor tests to check models made from saved drawings.
#include "../../modelcheck/MdlReader.cpp"
