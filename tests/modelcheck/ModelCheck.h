// Whether a converted model means what its C means. Every function of one C file is run on sequences of
// calls, compiled by gcc (undefined behaviour trapping) and evaluated in the model as a simulator would,
// the state of both carried from call to call, and the results and the globals compared after every call;
// the model is checked for structure too. A function the converter reported (on standard error, naming the
// diagram and the function) is still compared: it may differ only where the model computes what the C
// does not, and is then counted as warned. One that takes or uses what the evaluator cannot give it
// (pointers, structures, arrays other than the file's tables, calls without a body) is listed as not
// checkable, with the reason, and counted in no total; one that could not be run for any other reason is
// unchecked.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// What one run of the analyser and the converter left for one C file.
struct ConvertedFile {
    std::string source;   // the prepared (preprocessed) C text
    std::string callList; // "id,name,caller,file,line" a line
    std::string model;    // the .mdl text
    std::string warnings; // the converter's standard error
};

struct FunctionVerdict {
    enum class Kind { Agree, Differ, Unchecked, NotCheckable };
    std::string function;
    Kind kind = Kind::Unchecked;
    std::string detail;
    std::string warning; // what the converter said it did not keep, empty when it said nothing
    // A difference the warning explains: it shows only where the model computes what the C does not.
    bool explained = false;
};

struct ModelCheckReport {
    std::vector<FunctionVerdict> verdicts;
    int agree = 0;
    int warned = 0;
    int differ = 0;
    int unchecked = 0;
    std::string failure; // why the file could not be checked, empty otherwise
};

// Checks every function of the file; `scratch` is a folder for the harness and its build.
ModelCheckReport checkConvertedFile(const ConvertedFile& file, const std::string& scratch);

// The functions the converter's standard error names as not kept: lines
//     warning: "<diagram>" (function <name>): <what was not kept>
// mapped from function to the first such text.
std::map<std::string, std::string> warnedFunctions(const std::string& warnings);

// The functions of which the converter says that their model computes something else than their C in
// general (a construct the blocks cannot hold or the diagrams do not show: recursion, a bitwise operator, a
// table of the file, a list in braces, ...), not only that it computes more than C where C's `&&`, `||` or
// `?:` would skip it. Any difference of such a function is the one its warning names; a function warned
// only of computing more than C may differ only in the cases where the model does so.
std::set<std::string> functionsWarnedOfAnotherResult(const std::string& warnings);

// One line per verdict ("agree", "differ", "unchecked", "warned (agrees)", "warned (differs)",
// "warned (not run)", "not checkable", each with its detail).
std::string describe(const ModelCheckReport& report, const std::string& file);
// "N functions: A agree, W warned, D differ, U unchecked"
std::string summaryLine(int agree, int warned, int differ, int unchecked);
