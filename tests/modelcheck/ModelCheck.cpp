#include "ModelCheck.h"

#include "ModelEvaluator.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <regex>
#include <set>
#include <sstream>

namespace {

constexpr int INPUT_SETS = 64;

struct Parameter {
    std::string type;
    std::string name;
};

struct Prototype {
    std::string returnType;
    std::string name;
    std::vector<Parameter> parameters;
};

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    const size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// "type name" -> type and name; the name is the last identifier.
Parameter splitDeclaration(const std::string& text) {
    const std::string t = trimmed(text);
    size_t end = t.size();
    size_t start = end;
    while (start > 0 && (std::isalnum(static_cast<unsigned char>(t[start - 1])) || t[start - 1] == '_'))
        --start;
    return {trimmed(t.substr(0, start)), t.substr(start, end - start)};
}

std::vector<Prototype> prototypesOf(const std::string& list) {
    std::vector<Prototype> out;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('(');
        const size_t close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        const Parameter head = splitDeclaration(line.substr(0, open));
        Prototype p{head.type, head.name, {}};
        std::string params = trimmed(line.substr(open + 1, close - open - 1));
        if (params != "void" && !params.empty()) {
            std::istringstream items(params);
            for (std::string item; std::getline(items, item, ',');)
                p.parameters.push_back(splitDeclaration(item));
        }
        out.push_back(p);
    }
    return out;
}

const std::set<std::string> SCALAR_WORDS = {"int",    "unsigned", "signed",   "char",  "short",
                                            "long",   "double",   "float",    "_Bool", "const",
                                            "static", "volatile", "register", "extern"};

// The typedef names of the source that stand for scalar types, with whether they are floating.
std::map<std::string, bool> scalarTypedefs(const std::string& source) {
    std::map<std::string, bool> names;
    static const std::regex typedefLine(R"(typedef\s+([A-Za-z_ ]+?)\s+([A-Za-z_]\w*)\s*;)");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), typedefLine);
         it != std::sregex_iterator(); ++it) {
        std::istringstream words((*it)[1].str());
        bool scalar = true;
        bool floating = false;
        for (std::string word; words >> word;) {
            scalar = scalar && SCALAR_WORDS.count(word);
            floating = floating || word == "double" || word == "float";
        }
        if (scalar)
            names[(*it)[2].str()] = floating;
    }
    return names;
}

struct TypeInfo {
    bool scalar = false;
    bool floating = false;
    bool isUnsigned = false;
    bool isChar = false;
};

TypeInfo typeInfo(const std::string& type, const std::map<std::string, bool>& typedefs) {
    TypeInfo info;
    if (type.find_first_of("*[(") != std::string::npos)
        return info;
    std::istringstream words(type);
    info.scalar = true;
    for (std::string word; words >> word;) {
        if (auto found = typedefs.find(word); found != typedefs.end()) {
            info.floating = info.floating || found->second;
        } else if (!SCALAR_WORDS.count(word)) {
            info.scalar = false;
        }
        info.floating = info.floating || word == "double" || word == "float";
        info.isUnsigned = info.isUnsigned || word == "unsigned";
        info.isChar = info.isChar || word == "char";
    }
    return info;
}

// File-scope variables of the source: scalar ones by name with their type, the others only by name.
struct Globals {
    std::map<std::string, std::string> scalars;
    std::set<std::string> others;
};

// The text with its comments blanked out (the prepared source keeps them).
std::string withoutComments(const std::string& source) {
    std::string out = source;
    for (size_t at = 0; at < out.size(); ++at) {
        if (out.compare(at, 2, "/*") == 0) {
            const size_t end = out.find("*/", at + 2);
            const size_t stop = end == std::string::npos ? out.size() : end + 2;
            std::fill(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(stop), ' ');
            at = stop - 1;
        } else if (out.compare(at, 2, "//") == 0) {
            const size_t end = out.find('\n', at);
            const size_t stop = end == std::string::npos ? out.size() : end;
            std::fill(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(stop), ' ');
            at = stop;
        } else if (out[at] == '"' || out[at] == '\'') {
            const char quote = out[at];
            for (++at; at < out.size() && out[at] != quote; ++at)
                if (out[at] == '\\')
                    ++at;
        }
    }
    return out;
}

Globals globalsOf(const std::string& text, const std::map<std::string, bool>& typedefs) {
    Globals globals;
    const std::string source = withoutComments(text);
    // Top-level statements: depth 0 text up to ';'.
    int depth = 0;
    std::string statement;
    for (char c : source) {
        if (c == '{')
            ++depth;
        if (depth == 0) {
            if (c == ';') {
                std::string s = trimmed(statement);
                statement.clear();
                if (s.rfind("typedef", 0) == 0 || s.find('(') != std::string::npos)
                    continue;
                const size_t equals = s.find('=');
                const std::string declarator = trimmed(s.substr(0, equals));
                const Parameter p = splitDeclaration(declarator);
                if (p.name.empty() || p.type.empty())
                    continue;
                const TypeInfo info = typeInfo(p.type, typedefs);
                // The type as a cast names it: without its storage class.
                std::string type;
                std::istringstream words(p.type);
                for (std::string word; words >> word;)
                    if (word != "static" && word != "extern" && word != "register")
                        type += (type.empty() ? "" : " ") + word;
                if (info.scalar && p.type.find("const") == std::string::npos)
                    globals.scalars[p.name] = type;
                else
                    globals.others.insert(p.name);
                // "int a[3]": the last identifier is no name.
                if (declarator.find('[') != std::string::npos)
                    globals.others.insert(splitDeclaration(declarator.substr(0, declarator.find('['))).name);
            } else {
                statement += c == '\n' ? ' ' : c;
            }
        } else if (c == '}') {
            --depth;
            if (depth == 0)
                statement.clear();
        }
    }
    return globals;
}

// Deterministic inputs: edge values first, then a spread of small and larger numbers.
class Inputs {
public:
    // The value of input `slot` of case `at`; the first cases walk the edge values, each slot shifted so
    // that they meet in different pairs.
    double next(const TypeInfo& type, int at, int slot) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const uint64_t r = state_ >> 33;
        static const double edges[] = {0, 1, -1, 2, 3, 7, 100, -100, 4, 5, 6, 8, 16, -2, 10, 101};
        double v;
        if (at < 32)
            v = edges[(at + 5 * slot) % 16];
        else if (r % 4 == 0)
            v = edges[(r / 4) % 16];
        else if (r % 4 == 1)
            v = static_cast<double>(static_cast<int64_t>((r / 4) % 41) - 20);
        else
            v = static_cast<double>(static_cast<int64_t>((r / 4) % 601) - 300);
        if (type.floating)
            v += static_cast<double>((r / 1024) % 4) * 0.25;
        if (type.isUnsigned)
            v = std::fabs(v);
        if (type.isChar)
            v = std::fmod(v, 100);
        return v;
    }

private:
    uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

struct CallEntry {
    std::string id;
    std::string name;
    std::string caller;
    std::string file;
};

std::vector<CallEntry> callEntries(const std::string& list) {
    std::vector<CallEntry> out;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            f.push_back(field);
        if (f.size() >= 4)
            out.push_back({f[0], f[1], f[2], f[3]});
    }
    return out;
}

// The functions this one calls, directly or through others, that have no body in the file.
std::set<std::string> bodilessCallees(const std::string& function, const std::vector<CallEntry>& calls) {
    std::map<std::string, std::string> idOf;
    std::set<std::string> defined;
    for (const CallEntry& c : calls)
        if (!c.file.empty()) {
            idOf[c.name] = c.id;
            defined.insert(c.name);
        }
    std::set<std::string> out;
    std::set<std::string> seen;
    std::vector<std::string> pending{function};
    while (!pending.empty()) {
        const std::string f = pending.back();
        pending.pop_back();
        if (!seen.insert(f).second || !idOf.count(f))
            continue;
        for (const CallEntry& c : calls)
            if (c.caller == idOf[f]) {
                if (defined.count(c.name))
                    pending.push_back(c.name);
                else
                    out.insert(c.name);
            }
    }
    return out;
}

std::string numberText(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

bool same(double c, double model, bool floating) {
    if (std::isnan(c) || std::isnan(model))
        return std::isnan(c) && std::isnan(model);
    if (!floating || c == model)
        return c == model;
    return std::fabs(c - model) <= 1e-9 * std::max(1.0, std::fabs(c));
}

struct Case {
    std::vector<double> arguments;
    std::map<std::string, double> globals;
};

// The C side: the source with one wrapper per function (taking its arguments as doubles) and setters and
// getters of the globals appended, so that static functions and variables are reachable; the harness,
// a file of its own, runs each case under a time limit and with traps caught, one line per case.
std::string wrappers(const std::vector<std::pair<Prototype, std::vector<Case>>>& work,
                     const std::map<std::string, std::string>& globals) {
    std::string text = "\n/* model check wrappers */\n";
    for (const auto& [name, type] : globals)
        text += "void model_check_set_" + name + "(double v) { " + name + " = (" + type +
                ")v; }\ndouble model_check_get_" + name + "(void) { return (double)" + name + "; }\n";
    for (const auto& [p, cases] : work) {
        text += "double model_check_call_" + p.name + "(const double* a) { ";
        std::string call = p.name + "(";
        for (size_t k = 0; k < p.parameters.size(); ++k)
            call += (k ? ", (" : "(") + p.parameters[k].type + ")a[" + std::to_string(k) + "]";
        call += ")";
        text += p.returnType == "void" ? call + "; return 0; }\n" : "return (double)" + call + "; }\n";
    }
    return text;
}

std::string harness(const std::vector<std::pair<Prototype, std::vector<Case>>>& work,
                    const std::map<std::string, std::string>& globals) {
    std::string text = R"(#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
static sigjmp_buf jump;
static void trap(int signal) { siglongjmp(jump, signal); }
static void limit(long usec) {
    struct itimerval t;
    memset(&t, 0, sizeof t);
    t.it_value.tv_usec = usec;
    setitimer(ITIMER_REAL, &t, 0);
}
)";
    for (const auto& [name, type] : globals)
        text += "void model_check_set_" + name + "(double);\ndouble model_check_get_" + name + "(void);\n";
    for (const auto& [p, cases] : work)
        text += "double model_check_call_" + p.name + "(const double*);\n";
    text += "int main(void) {\n    signal(SIGFPE, trap); signal(SIGSEGV, trap); signal(SIGALRM, trap);\n";
    for (const auto& [p, cases] : work) {
        for (const Case& c : cases) {
            text += "    if (sigsetjmp(jump, 1) == 0) {\n        double a[] = {0";
            for (double v : c.arguments)
                text += ", " + numberText(v);
            text += "};\n";
            for (const auto& [name, v] : c.globals)
                text += "        model_check_set_" + name + "(" + numberText(v) + ");\n";
            text += "        limit(500000);\n        double r = model_check_call_" + p.name +
                    "(a + 1);\n        limit(0);\n        printf(\"ok %.17g\", r);\n";
            for (const auto& [name, v] : c.globals)
                text += "        printf(\" %.17g\", model_check_get_" + name + "());\n";
            text +=
                "        printf(\"\\n\");\n    } else {\n        limit(0);\n        printf(\"trap\\n\");\n"
                "    }\n";
        }
    }
    text += "    return 0;\n}\n";
    return text;
}

} // namespace

std::map<std::string, std::string> warnedFunctions(const std::string& warnings) {
    std::map<std::string, std::string> out;
    static const std::regex line(R"re(warning: "([^"]*)" \(function ([A-Za-z_]\w*)\): ([^\n]*))re");
    for (auto it = std::sregex_iterator(warnings.begin(), warnings.end(), line); it != std::sregex_iterator();
         ++it)
        out.emplace((*it)[2].str(), "\"" + (*it)[1].str() + "\": " + (*it)[3].str());
    return out;
}

ModelCheckReport checkConvertedFile(const ConvertedFile& file, const std::string& scratch) {
    ModelCheckReport report;
    std::string error;
    const std::unique_ptr<MdlSection> tree = parseMdl(file.model, error);
    if (!tree) {
        report.failure = "the model does not parse: " + error;
        return report;
    }
    const ModelEvaluator evaluator(*tree);
    const std::map<std::string, bool> typedefs = scalarTypedefs(file.source);
    const Globals globals = globalsOf(file.source, typedefs);
    const std::vector<CallEntry> calls = callEntries(file.callList);
    const std::map<std::string, std::string> warned = warnedFunctions(file.warnings);

    struct Planned {
        Prototype prototype;
        const MdlSection* system;
        std::set<std::string> globalNames;
        bool integers;
        std::vector<Case> cases;
        size_t verdict;
    };
    std::vector<Planned> planned;
    std::map<std::string, std::string> usedGlobals;
    for (const Prototype& p : prototypesOf(file.prototypes)) {
        FunctionVerdict verdict{p.name, FunctionVerdict::Kind::NotChecked, ""};
        const MdlSection* system = evaluator.functionSystem(p.name);
        const TypeInfo result = typeInfo(p.returnType, typedefs);
        bool integers = !result.floating;
        std::string unfit;
        if (p.name == "main")
            unfit = "the program's entry point";
        else if (!system)
            unfit = "no subsystem of the model holds its START box";
        else if (p.returnType != "void" && !result.scalar)
            unfit = "returns " + p.returnType;
        for (const Parameter& parameter : p.parameters) {
            const TypeInfo info = typeInfo(parameter.type, typedefs);
            integers = integers && !info.floating;
            if (unfit.empty() && !info.scalar)
                unfit = "takes " + parameter.type + " " + parameter.name;
        }
        if (unfit.empty())
            if (const std::set<std::string> missing = bodilessCallees(p.name, calls); !missing.empty())
                unfit = "calls " + *missing.begin() + ", which has no body to model";
        std::set<std::string> globalNames;
        if (unfit.empty()) {
            for (const std::string& store : evaluator.globalStores(*system)) {
                if (globals.scalars.count(store))
                    globalNames.insert(store);
                else if (globals.others.count(store))
                    unfit = "uses the global " + store + ", which is no scalar";
            }
        }
        if (warned.count(p.name)) {
            verdict.kind = FunctionVerdict::Kind::Warned;
            verdict.detail = warned.at(p.name);
        } else {
            verdict.detail = unfit;
        }
        report.verdicts.push_back(verdict);
        if (!unfit.empty() || verdict.kind == FunctionVerdict::Kind::Warned)
            continue;
        Planned plan{p, system, globalNames, integers, {}, report.verdicts.size() - 1};
        Inputs inputs;
        for (int k = 0; k < INPUT_SETS; ++k) {
            Case c;
            int slot = 0;
            for (const Parameter& parameter : p.parameters)
                c.arguments.push_back(inputs.next(typeInfo(parameter.type, typedefs), k, slot++));
            for (const std::string& g : globalNames) {
                c.globals[g] = inputs.next(typeInfo(globals.scalars.at(g), typedefs), k, slot++);
                usedGlobals[g] = globals.scalars.at(g);
            }
            plan.cases.push_back(c);
        }
        planned.push_back(plan);
    }

    if (!planned.empty()) {
        std::vector<std::pair<Prototype, std::vector<Case>>> work;
        for (const Planned& plan : planned)
            work.emplace_back(plan.prototype, plan.cases);
        TestSupport::writeFile(scratch + "/wrapped.c", file.source + wrappers(work, usedGlobals));
        TestSupport::writeFile(scratch + "/harness.c", harness(work, usedGlobals));
        // The source's own main is renamed; the harness brings the one that runs.
        TestSupport::RunResult built =
            TestSupport::runProgram({"gcc", "-O0", "-w", "-fwrapv", "-Dmain=model_check_original_main", "-c",
                                     "-o", scratch + "/wrapped.o", scratch + "/wrapped.c"});
        if (built.exitCode == 0)
            built = TestSupport::runProgram({"gcc", "-O0", "-w", "-o", scratch + "/harness",
                                             scratch + "/wrapped.o", scratch + "/harness.c", "-lm"});
        if (built.exitCode != 0) {
            report.failure = "the C harness does not build:\n" + built.err;
            return report;
        }
        const TestSupport::RunResult ran = TestSupport::runProgram({scratch + "/harness"});
        std::istringstream lines(ran.out);
        for (const Planned& plan : planned) {
            FunctionVerdict& verdict = report.verdicts[plan.verdict];
            const TypeInfo result = typeInfo(plan.prototype.returnType, typedefs);
            int compared = 0;
            std::string difference;
            std::string unsupported;
            std::vector<std::string> outcomes;
            for (size_t k = 0; k < plan.cases.size(); ++k)
                std::getline(lines, outcomes.emplace_back());
            for (size_t k = 0; k < plan.cases.size(); ++k) {
                const Case& c = plan.cases[k];
                const std::string& line = outcomes[k];
                if (line.rfind("ok ", 0) != 0)
                    continue; // the C traps or runs too long: nothing to compare
                std::istringstream values(line.substr(3));
                // strtod reads what printf writes for infinities and NaNs; a stream does not.
                auto nextValue = [&values] {
                    std::string word;
                    values >> word;
                    return std::strtod(word.c_str(), nullptr);
                };
                const double returned = nextValue();
                std::map<std::string, double> parameters;
                for (size_t k = 0; k < plan.prototype.parameters.size(); ++k)
                    parameters[plan.prototype.parameters[k].name] = c.arguments[k];
                const EvaluationResult model =
                    evaluator.run(*plan.system, parameters, c.globals, plan.integers);
                std::string inputText;
                for (const auto& [name, v] : parameters)
                    inputText += (inputText.empty() ? "" : ", ") + name + " = " + numberText(v);
                for (const auto& [name, v] : c.globals)
                    inputText += (inputText.empty() ? "" : ", ") + name + " = " + numberText(v);
                if (model.status == EvaluationResult::Status::Unsupported) {
                    unsupported = model.reason;
                    break;
                }
                ++compared;
                if (model.status != EvaluationResult::Status::Done) {
                    difference = inputText + ": the C ends, the model: " + model.reason;
                    break;
                }
                if (plan.prototype.returnType != "void") {
                    const double got = model.outputs.empty() ? std::nan("") : model.outputs[0];
                    if (!same(returned, got, result.floating)) {
                        difference = inputText + ": the C returns " + numberText(returned) + ", the model " +
                                     numberText(got);
                        break;
                    }
                }
                for (const auto& [name, v] : c.globals) {
                    const double after = nextValue();
                    const double got = model.globals.count(name) ? model.globals.at(name) : std::nan("");
                    if (!same(after, got, typeInfo(usedGlobals[name], typedefs).floating)) {
                        difference = inputText + ": the C leaves " + name + " = " + numberText(after) +
                                     ", the model " + numberText(got);
                        break;
                    }
                }
                if (!difference.empty())
                    break;
            }
            if (!unsupported.empty()) {
                verdict.detail = "the model holds what the checker does not run: " + unsupported;
            } else if (!difference.empty()) {
                verdict.kind = FunctionVerdict::Kind::Differ;
                verdict.detail = difference;
            } else if (compared == 0) {
                verdict.detail = "the C traps or runs too long on every input";
            } else {
                verdict.kind = FunctionVerdict::Kind::Agree;
                verdict.detail = std::to_string(compared) + " inputs";
            }
        }
    }
    for (const FunctionVerdict& v : report.verdicts) {
        report.agree += v.kind == FunctionVerdict::Kind::Agree;
        report.warned += v.kind == FunctionVerdict::Kind::Warned;
        report.differ += v.kind == FunctionVerdict::Kind::Differ;
    }
    return report;
}

std::string describe(const ModelCheckReport& report, const std::string& file) {
    std::string text;
    if (!report.failure.empty())
        text += file + ": " + report.failure + "\n";
    for (const FunctionVerdict& v : report.verdicts) {
        const char* word = v.kind == FunctionVerdict::Kind::Agree    ? "agree"
                           : v.kind == FunctionVerdict::Kind::Warned ? "warned"
                           : v.kind == FunctionVerdict::Kind::Differ ? "differ"
                                                                     : "not checked";
        text +=
            file + ": " + v.function + ": " + word + (v.detail.empty() ? "" : " (" + v.detail + ")") + "\n";
    }
    return text;
}
