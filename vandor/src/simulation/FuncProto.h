// The prototype of one function, read from the analyser's prototype list (<M>/<modelName>.func): one C
// prototype per line, "type name(params)", with "*" per pointer level before a name and "[]" per array
// level after it.
#pragma once

#include "mfc/CString.h"

#include <string>
#include <string_view>
#include <vector>

struct FuncParam {
    CString name;  // may be empty, or "void"
    CString type;  // without the trailing '*'s; may be empty
    int depth = 0; // '*'s plus "[]" pairs
};

class FuncProto {
public:
    // Reads the list at `listPath` (see Load). An unreadable list leaves the prototype empty.
    FuncProto(std::string_view name, const std::string& listPath);

    // Takes the first line whose function name is the one looked for; reads to the end otherwise.
    void Load(const std::string& listPath);
    // One line of the list; true when it declares the function looked for.
    bool ParseLine(std::string_view line);

    int GetParamCount() const { return int(params.size()); }
    // None (or 0) for an index outside the list.
    const CString* GetParamName(int index) const;
    const CString* GetParamType(int index) const;
    int GetParamDepth(int index) const;
    const CString* GetReturnType() const { return &returnType; }
    int GetReturnDepth() const { return returnDepth; }
    // The matching line as read, with its line end; empty when none matched.
    const CString& GetPrototypeLine() const { return prototypeLine; }
    bool Found() const { return found; }

    std::vector<FuncParam> params;
    CString name;
    CString returnType;
    int returnDepth = 0;

private:
    CString prototypeLine;
    bool found = false;
};
