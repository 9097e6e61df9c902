/*
 * Translates a C type name by looking it up in a fixed table of spellings.
 */
#include "conversion/ModelDataType.h"

#include <utility>

std::string modelDataType(const std::string& cType) {
    // The analysed target is 32-bit: long is as wide as int.
    static const std::pair<const char*, const char*> table[] = {
        {"double", "double"},
        {"long double", "double"},
        {"float", "single"},
        {"char", "int8"},
        {"signed char", "int8"},
        {"unsigned char", "uint8"},
        {"short", "int16"},
        {"short int", "int16"},
        {"signed short", "int16"},
        {"signed short int", "int16"},
        {"unsigned short", "uint16"},
        {"unsigned short int", "uint16"},
        {"int", "int32"},
        {"signed", "int32"},
        {"signed int", "int32"},
        {"long", "int32"},
        {"long int", "int32"},
        {"signed long", "int32"},
        {"signed long int", "int32"},
        {"unsigned", "uint32"},
        {"unsigned int", "uint32"},
        {"unsigned long", "uint32"},
        {"unsigned long int", "uint32"},
    };
    // The whole spelling must match, with no reordering or trimming: "unsigned long" gives
    // "uint32", while "long unsigned" or "const int" matches no row.
    for (const auto& [c, model] : table)
        if (cType == c)
            return model;
    // Callers must treat the empty result as "no model type", not as a type name.
    return "";
}
