// Whether a converted model means what its C means: every function of one C file is run on generated
// inputs twice, compiled by gcc and evaluated in the model, and the results compared. A function whose
// model the converter itself reported (on standard error, naming the diagram and the function) counts as
// warned; one that takes what the evaluator cannot give it (pointers, arrays, structures, calls without a
// body) is listed as not checked and counted in no total.
#pragma once

#include <map>
#include <string>
#include <vector>

// What one run of the analyser and the converter left for one C file.
struct ConvertedFile {
    std::string source;     // the prepared (preprocessed) C text
    std::string prototypes; // the prototype list: one "type name( type p , type q);" a line
    std::string callList;   // "id,name,caller,file,line" a line
    std::string model;      // the .mdl text
    std::string warnings;   // the converter's standard error
};

struct FunctionVerdict {
    enum class Kind { Agree, Warned, Differ, NotChecked };
    std::string function;
    Kind kind = Kind::NotChecked;
    std::string detail;
};

struct ModelCheckReport {
    std::vector<FunctionVerdict> verdicts;
    int agree = 0;
    int warned = 0;
    int differ = 0;
    std::string failure; // why nothing could be checked, empty otherwise
};

// Checks every function of the file; `scratch` is a folder for the harness and its build.
ModelCheckReport checkConvertedFile(const ConvertedFile& file, const std::string& scratch);

// The functions the converter's standard error names as not kept: lines
//     warning: "<diagram>" (function <name>): <what was not kept>
// mapped from function to the first such text.
std::map<std::string, std::string> warnedFunctions(const std::string& warnings);

// One line per verdict, then "N functions: A agree, W warned, D differ".
std::string describe(const ModelCheckReport& report, const std::string& file);
