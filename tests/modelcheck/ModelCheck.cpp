/*
 * Compares the C functions of one file with their converted model and turns the outcome into
 * verdicts, totals and text. The input texts are first cut into call entries, warnings by function
 * and structure problems. checkConvertedFile then plans the functions that can run, hands them to
 * the C harness in one batch and replays the same sequences through the evaluator, so work,
 * planned and outcomes share one index. A single list of globals fixes the order in which starts
 * and final values are read on both sides. Structure problems are laid over the verdicts after the
 * comparison, and counting comes last because both steps can change a verdict's kind.
 */
#include "ModelCheck.h"

#include "CHarness.h"
#include "CSourceFacts.h"
#include "InputCases.h"
#include "ModelEvaluator.h"
#include "ModelStructure.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

namespace {

// One line of the call list. The caller is given by its id, not its name, and an empty file marks
// a function that has no body.
struct CallEntry {
    std::string id;
    std::string name;
    std::string caller;
    std::string file;
};

// Splits on bare commas, with no quoting. An empty field between two commas is kept, so
// "3,abs,7,,12" gives an entry whose file is empty.
std::vector<CallEntry> callEntries(const std::string& list) {
    std::vector<CallEntry> out;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            f.push_back(field);
        // Shorter lines, blank ones among them, are dropped; fields after the fourth are ignored.
        if (f.size() >= 4)
            out.push_back({f[0], f[1], f[2], f[3]});
    }
    return out;
}

// The functions this one calls, directly or through others, that have no body in the file.
std::set<std::string> bodilessCallees(const std::string& function, const std::vector<CallEntry>& calls) {
    // Callers are recorded by id while the search goes by name, so this leads from one to the
    // other. Only functions with a body get an id here.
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
        // The seen set ends the walk on recursion, and a name without an id has no calls to
        // follow.
        if (!seen.insert(f).second || !idOf.count(f))
            continue;
        for (const CallEntry& c : calls)
            if (c.caller == idOf[f]) {
                // A callee with a body is searched in its turn; one without is a result and the
                // walk stops there.
                if (defined.count(c.name))
                    pending.push_back(c.name);
                else
                    out.insert(c.name);
            }
    }
    return out;
}

// The function and every function of the file it names, directly or through others.
std::vector<const CFunction*> reached(const CFunction& function, const CSourceFacts& facts) {
    // The list is both the result and the queue: callees found are appended and visited later by
    // the same loop. It goes by index because push_back may move the elements, and the search
    // before appending keeps recursive functions from looping forever. The function itself is
    // always first.
    std::vector<const CFunction*> out{&function};
    for (size_t k = 0; k < out.size(); ++k)
        for (const std::string& name : out[k]->identifiers)
            if (const CFunction* callee = facts.function(name))
                if (std::find(out.begin(), out.end(), callee) == out.end())
                    out.push_back(callee);
    return out;
}

// 21 significant digits are enough to tell apart two long doubles with a 64-bit mantissa, so a
// reported difference does not print as two equal numbers.
std::string numberText(CValue v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return text;
}

// One value, or a table's values in brackets.
std::string valuesText(const std::vector<CValue>& values) {
    if (values.size() == 1)
        return numberText(values[0]);
    std::string text = "[";
    for (size_t k = 0; k < values.size(); ++k)
        text += (k ? " " : "") + numberText(values[k]);
    return text + "]";
}

// NaN matches only NaN, and integers must be equal exactly. Floating values may differ by 1e-9 of
// the C value's size, but that size counts as at least 1: around 1000 the allowance is 1e-6,
// around 0.001 it is still 1e-9.
bool same(CValue c, CValue model, bool floating) {
    if (std::isnan(c) || std::isnan(model))
        return std::isnan(c) && std::isnan(model);
    if (!floating || c == model)
        return c == model;
    return std::fabs(c - model) <= 1e-9L * std::max(1.0L, std::fabs(c));
}

// Why a function cannot be checked at all, or empty: what the evaluator cannot give or hold.
std::string notCheckable(const CFunction& f, const CSourceFacts& facts, const std::vector<CallEntry>& calls) {
    // The tests run from the function's own signature to what its callees hold, and the first
    // reason found is the one reported. main is refused by name before anything else.
    if (f.name == "main")
        return "the program's entry point";
    if (!f.returnsVoid && !f.returnType)
        return "returns " + f.returnText;
    for (const CVariable& p : f.parameters)
        if (!p.type)
            return "takes " + p.typeText + " " + p.name;
    // A callee's locals and globals matter as much as the function's own, since the evaluator has
    // to run them too; the text names the callee through which the obstacle comes.
    for (const CFunction* g : reached(f, facts)) {
        const std::string via = g == &f ? "" : " (through " + g->name + ")";
        // An array of one dimension is the model's vector, which the evaluator holds as it holds a table
        // of the file; what it holds shows in what the function returns and leaves in the globals.
        for (const auto& [name, local] : g->locals)
            if (!local.type && !local.elementType)
                return "holds " + local.typeText + " " + name + via;
        for (const std::string& name : g->identifiers)
            if (const auto found = facts.globals.find(name);
                found != facts.globals.end() && !found->second.type && !found->second.elementType)
                return "uses the global " + found->second.typeText + " " + name + via;
    }
    // The set is ordered, so with several missing bodies the alphabetically first name is
    // reported, the same one on every run.
    if (const std::set<std::string> missing = bodilessCallees(f.name, calls); !missing.empty())
        return "calls " + *missing.begin() + ", which has no body to model";
    return "";
}

} // namespace

// The pattern needs the "(function name)" part, so warnings about a diagram alone are passed over.
// emplace leaves an existing entry as it is, which is what keeps the first text.
std::map<std::string, std::string> warnedFunctions(const std::string& warnings) {
    std::map<std::string, std::string> out;
    static const std::regex line(R"re(warning: "([^"]*)" \(function ([A-Za-z_]\w*)\): ([^\n]*))re");
    for (auto it = std::sregex_iterator(warnings.begin(), warnings.end(), line); it != std::sregex_iterator();
         ++it)
        out.emplace((*it)[2].str(), "\"" + (*it)[1].str() + "\": " + (*it)[3].str());
    return out;
}

// One line of another kind is enough to put a function in the set, even if its other warnings only
// tell of more computing than in C.
std::set<std::string> functionsWarnedOfAnotherResult(const std::string& warnings) {
    std::set<std::string> out;
    static const std::regex line(R"re(warning: "[^"]*" \(function ([A-Za-z_]\w*)\): ([^\n]*))re");
    // The converter's words for a model that computes more than the C, where the C skips it.
    static const std::regex beyondC("(runs|is computed) in the model also where C does not");
    for (auto it = std::sregex_iterator(warnings.begin(), warnings.end(), line); it != std::sregex_iterator();
         ++it)
        if (!std::regex_search((*it)[2].str(), beyondC))
            out.insert((*it)[1].str());
    return out;
}

// Gives up early only when the model does not parse; the report then has a failure and no
// verdicts.
ModelCheckReport checkConvertedFile(const ConvertedFile& file, const std::string& scratch) {
    ModelCheckReport report;
    std::string error;
    const std::unique_ptr<MdlSection> tree = parseMdl(file.model, error);
    if (!tree) {
        report.failure = "the model does not parse: " + error;
        return report;
    }
    const ModelEvaluator evaluator(*tree);
    const CSourceFacts facts = readCSourceFacts(file.source);
    const std::vector<CallEntry> calls = callEntries(file.callList);
    const std::map<std::string, std::string> warned = warnedFunctions(file.warnings);
    const std::set<std::string> anotherResult = functionsWarnedOfAnotherResult(file.warnings);
    std::map<std::string, std::vector<std::string>> structure = structureProblems(*tree);

    // The order of this list is relied on below: the harness returns the values after a call by
    // the same index, and the starts of a sequence follow its settable entries. Const globals are
    // listed but never set; globals of a type the evaluator cannot hold are left out, and
    // notCheckable refuses the functions that use them.
    std::vector<HarnessGlobal> globals;
    for (const auto& [name, g] : facts.globals)
        if (g.type)
            globals.push_back({name, *g.type, !g.isConst, false});
        else if (g.elementType)
            globals.push_back({name, *g.elementType, !g.isConst, true});

    // A function that will be run. The verdict is kept as an index because report.verdicts still
    // grows while functions are planned, which could leave a pointer dangling.
    struct Planned {
        const CFunction* function;
        const MdlSection* system;
        size_t verdict;
        std::set<std::string> named; // what the function and its callees name
    };
    std::vector<Planned> planned;
    std::vector<HarnessFunction> work;
    for (const CFunction& f : facts.functions) {
        FunctionVerdict verdict;
        verdict.function = f.name;
        if (const auto w = warned.find(f.name); w != warned.end())
            verdict.warning = w->second;
        const MdlSection* system = evaluator.functionSystem(f.name);
        if (const std::string why = notCheckable(f, facts, calls); !why.empty()) {
            verdict.kind = FunctionVerdict::Kind::NotCheckable;
            verdict.detail = why;
        } else if (!system) {
            verdict.kind = FunctionVerdict::Kind::Unchecked;
            verdict.detail = "no subsystem of the model holds its START box";
        }
        // The verdict is stored before the function is known to be runnable, so that every
        // function gets one. A detail already filled in means the matter is settled and nothing is
        // planned.
        report.verdicts.push_back(verdict);
        if (!verdict.detail.empty())
            continue;

        std::set<std::string> named;
        std::set<long long> constants;
        bool ownState = false; // static locals, which only calls reach
        // Callees count too: a global that only a callee names must be varied and compared, and a
        // callee's constants and static locals shape the sequences just as the function's own do.
        for (const CFunction* g : reached(f, facts)) {
            named.insert(g->identifiers.begin(), g->identifiers.end());
            constants.insert(g->constants.begin(), g->constants.end());
            for (const auto& [name, local] : g->locals)
                ownState = ownState || local.isStatic;
        }
        std::vector<CType> parameters;
        for (const CVariable& p : f.parameters)
            parameters.push_back(*p.type);
        // Filled in the order of globals, which lets the starts be dealt back out in that order
        // below.
        std::vector<VariedGlobal> varied;
        for (const HarnessGlobal& g : globals)
            if (g.settable && named.count(g.name))
                varied.push_back({g.type, g.table});
        HarnessFunction h;
        h.function = &f;
        // The sequences set only the globals the function names; the others start as the program starts.
        for (CallSequence c : callSequences(parameters, varied, constants, ownState)) {
            // Widens the starts from the named globals to all settable ones. With settable a, b, c
            // and a function naming a and c, the starts {5}, {7} become {5}, none, {7}.
            std::vector<GlobalStart> all;
            size_t next = 0;
            for (const HarnessGlobal& g : globals)
                if (g.settable)
                    all.push_back(named.count(g.name) ? c.globals[next++] : std::nullopt);
            c.globals = std::move(all);
            h.cases.push_back(std::move(c));
        }
        // Both lists are extended together and must stay so: planned[n] describes work[n].
        work.push_back(std::move(h));
        planned.push_back({&f, system, report.verdicts.size() - 1, named});
    }

    // Indexed by planned function, then case, then call.
    std::vector<std::vector<std::vector<CaseOutcome>>> outcomes;
    // With nothing to run, the harness is not built. If the run fails, the loop below is skipped
    // and the planned verdicts stay Unchecked with no detail.
    if (!work.empty())
        report.failure = runCases(file.source, globals, work, scratch, outcomes);
    for (size_t n = 0; n < planned.size() && report.failure.empty(); ++n) {
        const Planned& plan = planned[n];
        const CFunction& f = *plan.function;
        FunctionVerdict& verdict = report.verdicts[plan.verdict];
        int compared = 0, undefined = 0, tooLong = 0, failed = 0;
        // The first difference the model's computing beyond the C explains, and the first it does not.
        std::string explained, difference, unsupported;
        // Stops at the first unexplained difference or unsupported block. An explained difference
        // does not stop it, since a later case may still show one that nothing explains.
        for (size_t k = 0; k < work[n].cases.size() && difference.empty() && unsupported.empty(); ++k) {
            const CallSequence& sequence = work[n].cases[k];
            // Each case starts from a fresh simulation; within the case the state is carried from
            // call to call.
            const std::unique_ptr<ModelState> state = evaluator.start();
            std::string history; // the calls so far, for the report
            size_t settable = 0;
            for (const HarnessGlobal& g : globals) {
                if (!g.settable)
                    continue;
                // The counter moves for a settable global even when it has no start, which keeps
                // it in step with the widened list.
                const GlobalStart& start = sequence.globals[settable++];
                if (!start)
                    continue;
                // Returns the values the memory really took, so the report shows a table at its
                // own length; null means that no memory has this name. That counts as a difference
                // at once, and the calls of the case are then not compared.
                const std::optional<std::vector<ModelValue>> set = evaluator.setRootStore(*state, g.name, *start);
                history += (history.empty() ? "" : ", ") + g.name + " = " + valuesText(set ? *set : *start);
                if (!set)
                    difference = "no data store memory of the model holds the global " + g.name;
            }
            // Once set, it holds for the rest of the case. If the second call computes more than
            // the C but differs in nothing, a difference in the third may still come from the
            // state it left, and is explained by it.
            std::string beyondC;
            for (size_t c = 0; c < outcomes[n][k].size() && difference.empty(); ++c) {
                const CaseOutcome& outcome = outcomes[n][k][c];
                // A call that did not end leaves no state to go on from, so the rest of the case
                // is dropped. The calls before it have been compared and stay counted. Only one of
                // the three counters gains one.
                if (outcome.kind != CaseOutcome::Kind::Ended) {
                    undefined += outcome.kind == CaseOutcome::Kind::Undefined;
                    tooLong += outcome.kind == CaseOutcome::Kind::TooLong;
                    failed += outcome.kind == CaseOutcome::Kind::Failed;
                    break;
                }
                std::map<std::string, ModelValue> parameters;
                std::string call = f.name + "(";
                for (size_t p = 0; p < f.parameters.size(); ++p) {
                    parameters[f.parameters[p].name] = sequence.calls[c][p];
                    call += (p ? ", " : "") + numberText(sequence.calls[c][p]);
                }
                history += (history.empty() ? "" : ", ") + call + ")";
                // Taken before the run, which changes the state in place; it is needed to see
                // whether the model touches a global the function does not name.
                const std::map<std::string, std::vector<ModelValue>> storesBefore = evaluator.rootStores(*state);
                const EvaluationResult model = evaluator.run(*state, *plan.system, parameters);
                if (model.status == EvaluationResult::Status::Unsupported) {
                    unsupported = model.reason;
                    break;
                }
                ++compared;
                if (beyondC.empty())
                    beyondC = model.beyondC;
                std::string found;
                // The C came to a defined end here, so a model that faults or never ends differs
                // from it.
                if (model.status != EvaluationResult::Status::Done) {
                    found = history + ": the C ends, the model: " + model.reason;
                } else if (!f.returnsVoid) {
                    // A model without an output gives NaN, which same() accepts only if the C also
                    // returned NaN.
                    const CValue got = model.outputs.empty() ? std::nanl("") : model.outputs[0];
                    if (!same(outcome.result, got, f.returnType->floating))
                        found = history + ": the C returns " + numberText(outcome.result) + ", the model " +
                                numberText(got);
                }
                // Every global after every call. One the function does not name, the C leaves as it was and
                // so must the model; its start is the business of the functions that use it.
                const std::map<std::string, std::vector<ModelValue>> stores = evaluator.rootStores(*state);
                for (size_t g = 0; g < globals.size() && found.empty(); ++g) {
                    const auto store = stores.find(globals[g].name);
                    if (!plan.named.count(globals[g].name)) {
                        if (store != stores.end() && storesBefore.count(store->first) &&
                            storesBefore.at(store->first) != store->second)
                            found = history + ": the model changes " + globals[g].name +
                                    ", which the C function does not name, to " + valuesText(store->second);
                        // The values themselves are not compared with the C here, only whether the
                        // model changed them.
                        continue;
                    }
                    if (store == stores.end()) {
                        // A model may hold a constant as a block of its own; one the C changes it must keep.
                        if (c > 0 && outcomes[n][k][c - 1].globals[g] != outcome.globals[g])
                            found = history + ": the C changes " + globals[g].name +
                                    ", which no data store memory of the model holds";
                        continue;
                    }
                    const std::vector<CValue>& inC = outcome.globals[g];
                    const std::vector<ModelValue>& inModel = store->second;
                    // The lengths are compared first, which also keeps the element loop within
                    // both lists.
                    bool equal = inC.size() == inModel.size();
                    for (size_t e = 0; e < inC.size() && equal; ++e)
                        equal = same(inC[e], inModel[e], globals[g].type.floating);
                    if (!equal)
                        found = history + ": the C leaves " + globals[g].name + " = " + valuesText(inC) +
                                ", the model " + valuesText(inModel);
                }
                if (found.empty())
                    continue;
                // A difference before any extra computing is the model's own and ends the
                // function's check. An explained one ends only this case, as its later calls would
                // start from states that already differ; the first such text is kept.
                if (beyondC.empty()) {
                    difference = found;
                } else {
                    if (explained.empty())
                        explained = found + " (the model computes what the C does not: " + beyondC + ")";
                    break;
                }
            }
        }
        // Built with a leading comma so that it can follow either detail below, as in "12 calls in
        // 4 sequences, 3 undefined in C skipped".
        std::string skipped;
        for (const auto& [count, what] :
             {std::pair{undefined, "undefined in C"}, {tooLong, "too long in C"}, {failed, "failing in C"}})
            if (count > 0)
                skipped += ", " + std::to_string(count) + " " + what + " skipped";
        // The order matters. An unsupported block outranks an explained difference, because the
        // function was not run to the end. Differences come before the test for zero calls, since
        // a global without a memory is found without comparing any call.
        if (!unsupported.empty()) {
            verdict.kind = FunctionVerdict::Kind::Unchecked;
            verdict.detail = "the model holds what the checker does not run: " + unsupported;
        } else if (!difference.empty() || !explained.empty()) {
            verdict.kind = FunctionVerdict::Kind::Differ;
            // Only what the model computes beyond the C may differ under a warning.
            verdict.explained = !verdict.warning.empty() &&
                                (difference.empty() || anotherResult.count(verdict.function) > 0);
            verdict.detail = difference.empty() ? explained : difference;
        } else if (compared == 0) {
            verdict.kind = FunctionVerdict::Kind::Unchecked;
            verdict.detail = "no input gives a defined end in C" + skipped;
        } else {
            verdict.kind = FunctionVerdict::Kind::Agree;
            verdict.detail = std::to_string(compared) + " calls in " + std::to_string(work[n].cases.size()) +
                             " sequences" + skipped;
        }
    }
    // Runs after the comparison because a faulty structure overrides Agree and Unchecked alike. A
    // verdict that already differs keeps its own detail, which shows the calls that lead to the
    // difference.
    for (FunctionVerdict& v : report.verdicts) {
        if (v.kind == FunctionVerdict::Kind::NotCheckable)
            continue;
        const auto found = structure.find(v.function);
        if (found == structure.end() || found->second.empty() || v.kind == FunctionVerdict::Kind::Differ)
            continue;
        v.kind = FunctionVerdict::Kind::Differ;
        // No warning excuses a structure problem, so the function counts under differ even if the
        // converter warned of it.
        v.explained = false;
        v.detail =
            "the model's structure: " + found->second.front() +
            (found->second.size() > 1 ? " (and " + std::to_string(found->second.size() - 1) + " more)" : "");
    }
    // Problems under the empty name belong to no function and so fail the whole file, unless a
    // failure of the harness is already recorded.
    if (const auto loose = structure.find("");
        loose != structure.end() && !loose->second.empty() && report.failure.empty())
        report.failure = "the model's structure: " + loose->second.front();
    // The order of the tests makes the totals disjoint: an unexplained difference counts as differ
    // even for a warned function, and a warned function that agrees or was not run counts as
    // warned, not as agree or unchecked.
    for (const FunctionVerdict& v : report.verdicts) {
        if (v.kind == FunctionVerdict::Kind::NotCheckable)
            continue;
        if (v.kind == FunctionVerdict::Kind::Differ && !v.explained)
            ++report.differ;
        else if (!v.warning.empty())
            ++report.warned;
        else if (v.kind == FunctionVerdict::Kind::Agree)
            ++report.agree;
        else
            ++report.unchecked;
    }
    return report;
}

// A failure comes first and does not hide the verdicts, which are still listed after it.
std::string describe(const ModelCheckReport& report, const std::string& file) {
    std::string text;
    if (!report.failure.empty())
        text += file + ": " + report.failure + "\n";
    for (const FunctionVerdict& v : report.verdicts) {
        std::string word;
        switch (v.kind) {
        case FunctionVerdict::Kind::Agree:
            word = v.warning.empty() ? "agree" : "warned (agrees)";
            break;
        case FunctionVerdict::Kind::Differ:
            word = v.explained ? "warned (differs)" : "differ";
            break;
        case FunctionVerdict::Kind::Unchecked:
            word = v.warning.empty() ? "unchecked" : "warned (not run)";
            break;
        case FunctionVerdict::Kind::NotCheckable:
            word = "not checkable";
            break;
        }
        // The checker's detail and the converter's warning share one pair of parentheses, joined
        // by "; " only when there is a detail.
        std::string detail = v.detail;
        if (!v.warning.empty())
            detail += (detail.empty() ? "" : "; ") + v.warning;
        text += file + ": " + v.function + ": " + word + (detail.empty() ? "" : " (" + detail + ")") + "\n";
    }
    return text;
}

// The total is the sum of the four counts, so functions that are not checkable do not appear in
// it: 2, 1, 0, 0 begins "3 functions: 2 agree, 1 warned".
std::string summaryLine(int agree, int warned, int differ, int unchecked) {
    return std::to_string(agree + warned + differ + unchecked) + " functions: " + std::to_string(agree) +
           " agree, " + std::to_string(warned) + " warned, " + std::to_string(differ) + " differ, " +
           std::to_string(unchecked) + " unchecked";
}
