// The model's data types of C's arithmetic types, as the analysed 32-bit target has them.
#pragma once

#include <string>

// The model data type ("int8" ... "uint32", "double", "single") of a C type name as the analyser writes it;
// empty for a type the model has no data type for (pointers, structures, long long).
std::string modelDataType(const std::string& cType);
