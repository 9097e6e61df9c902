// What the checker needs to know of a prepared (preprocessed) C file: its typedefs, file-scope variables
// and function definitions with their parameters, locals, the names their bodies use and the integer
// constants they hold. A small reader of its own over the tokens, for the C the analyser reads; it is no
// compiler and does not need to be: gcc compiles the same text and would refuse what it misreads.
#pragma once

#include "CType.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct CVariable {
    std::string name;
    std::optional<CType> type; // empty: no scalar (a pointer, array, structure ...)
    std::string typeText;      // as declared, without the storage class: "unsigned char", "int *", "int []"
    bool isConst = false;
    bool isStatic = false;
    // A one-dimensional array of scalars (a table of the file): the type of its elements.
    std::optional<CType> elementType;
};

struct CFunction {
    std::string name;
    bool returnsVoid = false;
    std::optional<CType> returnType; // empty for void and for what is no scalar
    std::string returnText;
    std::vector<CVariable> parameters;
    std::map<std::string, CVariable> locals; // every block's, the first declaration of a name
    std::set<std::string> identifiers;       // every name the body uses
    std::set<long long> constants;           // integer literals, character constants and enumerators
};

struct CSourceFacts {
    // name -> the words it stands for (scalar ones only); "enum <tag>" -> the type gcc stores it as
    std::map<std::string, std::string> typedefs;
    std::map<std::string, CVariable> globals;
    std::map<std::string, long long> enumerators;
    std::vector<CFunction> functions; // definitions, in source order

    const CFunction* function(const std::string& name) const;
};

CSourceFacts readCSourceFacts(const std::string& text);
