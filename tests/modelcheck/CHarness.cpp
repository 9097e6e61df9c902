/*
 * Runs C functions on given cases by generating a second C program around them. Wrappers appended
 * to the source give its functions and globals one uniform long double interface; a generated
 * harness holds the cases as constant arrays and calls the wrappers. runCases compiles both, links
 * them, runs the result and parses what it prints into outcomes by function, case and call. The
 * text the harness prints and the loop that parses it must agree line by line, and the start
 * values must be laid out as the generated setter reads them.
 */
#include "CHarness.h"

#include "CaseLimits.h"
#include "ThirtyTwoBitRunner.h"

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Writes a value as a C constant: 1.5 becomes 1.5L. With 21 significant digits an 80-bit long
// double comes back as the same number. NaN has no constant in C, so a gcc builtin stands for it.
std::string literal(CValue v) {
    if (std::isnan(v))
        return "__builtin_nanl(\"\")";
    char text[64];
    std::snprintf(text, sizeof text, "%.21LgL", v);
    return text;
}

// Appended to the source itself, so that static functions and variables are reachable.
std::string wrappers(const std::vector<HarnessGlobal>& globals,
                     const std::vector<HarnessFunction>& functions) {
    // Both data sections exist, so that the harness finds their bounds.
    std::string text =
        "\n/* model check wrappers */\nint model_check_data_anchor = 1;\nint model_check_bss_anchor;\n";
    // For an int named speed the setter is model_check_set_speed, which casts its argument to int
    // and assigns it. The getter converts back to long double.
    for (const HarnessGlobal& g : globals) {
        // The length of a table comes from sizeof inside the source, where the array type is
        // complete, so it need not be known here.
        if (g.table) {
            text += "unsigned long model_check_count_" + g.name + "(void) { return sizeof " + g.name +
                    " / sizeof " + g.name + "[0]; }\n";
            if (g.settable)
                text += "void model_check_set_" + g.name + "(unsigned long i, long double v) { " + g.name +
                        "[i] = (" + g.type.spelling() + ")v; }\n";
            text += "long double model_check_get_" + g.name + "(unsigned long i) { return (long double)" + g.name +
                    "[i]; }\n";
            continue;
        }
        if (g.settable)
            text += "void model_check_set_" + g.name + "(long double v) { " + g.name + " = (" +
                    g.type.spelling() + ")v; }\n";
        text += "long double model_check_get_" + g.name + "(void) { return (long double)" + g.name + "; }\n";
    }
    for (const HarnessFunction& h : functions) {
        const CFunction& f = *h.function;
        // Two int parameters of f give f((int)a[0], (int)a[1]), and a function without parameters
        // gives f().
        std::string call = f.name + "(";
        for (size_t k = 0; k < f.parameters.size(); ++k)
            call += (k ? ", (" : "(") + f.parameters[k].type->spelling() + ")a[" + std::to_string(k) + "]";
        call += ")";
        // A void function reports 0, so that the wrappers all have the type call_t and run_case
        // can take any of them.
        text += "long double model_check_call_" + f.name + "(const long double* a) { " +
                (f.returnsVoid ? call + "; return 0; }\n" : "return (long double)" + call + "; }\n");
    }
    return text;
}

// Puts the harness together in order: declarations of the wrappers, set_globals and print_globals,
// the fixed part that runs one case, the case data, and main.
std::string harness(const std::vector<HarnessGlobal>& globals,
                    const std::vector<HarnessFunction>& functions, long timeLimitUsec) {
    std::string text = R"(#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <setjmp.h>
#include <sys/time.h>
#include <unistd.h>
typedef long double (*call_t)(const long double*);
)";
    // These declarations must match the definitions from wrappers(): the two files are compiled
    // apart, and the linker does not compare types.
    for (const HarnessGlobal& g : globals) {
        if (g.table) {
            text += "unsigned long model_check_count_" + g.name + "(void);\n";
            if (g.settable)
                text += "void model_check_set_" + g.name + "(unsigned long, long double);\n";
            text += "long double model_check_get_" + g.name + "(unsigned long);\n";
            continue;
        }
        if (g.settable)
            text += "void model_check_set_" + g.name + "(long double);\n";
        text += "long double model_check_get_" + g.name + "(void);\n";
    }
    for (const HarnessFunction& h : functions)
        text += "long double model_check_call_" + h.function->name + "(const long double*);\n";
    // Each case's starts of the globals, one after the other: a scalar's one value, a table's
    // TABLE_START_VALUES, which its elements take in turn; NaN leaves the global as the program starts it.
    text += "#define LEFT __builtin_nanl(\"\")\n";
    text += "static void set_globals(const long double* v) {\n    (void)v;\n";
    // Counts the values that one case takes in the array of starts. A scalar, a table and a scalar
    // use slot 0, the next TABLE_START_VALUES slots, and the slot after those. The loop that
    // writes the array below must advance in the same way.
    size_t startWidth = 0;
    for (const HarnessGlobal& g : globals) {
        if (!g.settable)
            continue;
        const std::string v = "v[" + std::to_string(startWidth) + "]";
        startWidth += g.table ? TABLE_START_VALUES : 1;
        // The generated test v == v fails for NaN alone, so a NaN start skips the setter. For a
        // table its first slot decides for the whole table.
        text += "    if (" + v + " == " + v + ")\n";
        if (g.table)
            text += "        for (unsigned long i = 0; i < model_check_count_" + g.name + "(); ++i)\n"
                    "            model_check_set_" + g.name + "(i, (&" + v + ")[i % " +
                    std::to_string(TABLE_START_VALUES) + "]);\n";
        else
            text += "        model_check_set_" + g.name + "(" + v + ");\n";
    }
    text += "}\nstatic FILE* results;\nstatic void print_globals(void) {\n";
    // Every global is printed, settable or not, in the order of the list. A table gets its
    // brackets even with one element, so that the reader can tell it from scalars.
    for (const HarnessGlobal& g : globals)
        if (g.table)
            text += "    fprintf(results, \" [\");\n    for (unsigned long i = 0; i < model_check_count_" + g.name +
                    "(); ++i)\n        fprintf(results, \" %.21Lg\", model_check_get_" + g.name +
                    "(i));\n    fprintf(results, \" ]\");\n";
        else
            text += "    fprintf(results, \" %.21Lg\", model_check_get_" + g.name + "());\n";
    text += "}\n";
    // In this fixed part a trap jumps back to sigsetjmp in run_case. SA_NODEFER keeps the signal
    // open for the next case, and the alternate stack lets the handler run when a recursion has
    // used up the normal one. The counter c is volatile because it changes between sigsetjmp and
    // the jump. Memory is restored once per case, so later calls see what earlier ones stored,
    // while the timer and the block count start anew for each call.
    text +=
        R"(/* The source's writable data, renamed apart when it was compiled: copied once before the first case and
   back before every case, so that each starts as the program does. */
extern char __start_mc_data[], __stop_mc_data[], __start_mc_bss[], __stop_mc_bss[];
static char* initial_data;
static char* initial_bss;
static sigjmp_buf jump;
static void trap(int signal) { siglongjmp(jump, signal); }
/* gcc calls this at every basic block of the source (-fsanitize-coverage=trace-pc): a case that runs more
   of them than the model may iterate is too long, as one that runs out of time is. */
static unsigned long blocks_run;
void __sanitizer_cov_trace_pc(void) {
    if (++blocks_run > )" + std::to_string(ITERATION_LIMIT) + R"(UL)
        siglongjmp(jump, SIGALRM);
}
static void limit(long usec) {
    struct itimerval t;
    memset(&t, 0, sizeof t);
    t.it_value.tv_sec = usec / 1000000;
    t.it_value.tv_usec = usec % 1000000;
    setitimer(ITIMER_REAL, &t, 0);
}
static void start(void) {
    static char alternate[1 << 16];
    stack_t s;
    memset(&s, 0, sizeof s);
    s.ss_sp = alternate;
    s.ss_size = sizeof alternate;
    sigaltstack(&s, 0);
    struct sigaction a;
    memset(&a, 0, sizeof a);
    a.sa_handler = trap;
    a.sa_flags = SA_NODEFER | SA_ONSTACK;
    int signals[] = {SIGILL, SIGTRAP, SIGFPE, SIGSEGV, SIGBUS, SIGALRM};
    for (unsigned k = 0; k < sizeof signals / sizeof signals[0]; ++k)
        sigaction(signals[k], &a, 0);
    initial_data = malloc(__stop_mc_data - __start_mc_data + 1);
    initial_bss = malloc(__stop_mc_bss - __start_mc_bss + 1);
    memcpy(initial_data, __start_mc_data, __stop_mc_data - __start_mc_data);
    memcpy(initial_bss, __start_mc_bss, __stop_mc_bss - __start_mc_bss);
    /* What the functions print themselves goes nowhere; the results go to the harness's own output. */
    results = fdopen(dup(1), "w");
    if (!results || !freopen("/dev/null", "w", stdout))
        exit(2);
}
/* One case: the program's initial state, the globals it sets (NaN: left as they start), then its calls in
   turn, each printed; the first call that does not end ends the case. */
static void run_case(call_t call, const long double* a, const long double* g, int calls, int parameters) {
    /* The setters of globals are of the source too: the count of the case before must not stop them. */
    blocks_run = 0;
    memcpy(__start_mc_data, initial_data, __stop_mc_data - __start_mc_data);
    memcpy(__start_mc_bss, initial_bss, __stop_mc_bss - __start_mc_bss);
    set_globals(g);
    for (volatile int c = 0; c < calls; ++c) {
        int s = sigsetjmp(jump, 1);
        if (s == 0) {
            limit()" +
        std::to_string(timeLimitUsec) + R"();
            blocks_run = 0;
            long double r = call(a + c * parameters);
            limit(0);
            fprintf(results, "ok %.21Lg", r);
            print_globals();
            fprintf(results, "\n");
            continue;
        }
        limit(0);
        if (s == SIGILL || s == SIGTRAP)
            fprintf(results, "undefined\n");
        else if (s == SIGALRM)
            fprintf(results, "too-long\n");
        else
            fprintf(results, "failed signal %d\n", s);
        break;
    }
    fprintf(results, "end\n");
}
)";
    for (size_t f = 0; f < functions.size(); ++f) {
        const HarnessFunction& h = functions[f];
        // The arrays begin with a filler 0 because C has no empty arrays and a function may have
        // no parameters or cases; main skips it with + 1. Two parameters and cases of 3 and 1
        // calls give calls_0 = {0, 3, 1} and args_0 with 0, six values and then two.
        std::string args = "0", gl = "0", calls = "0";
        for (const CallSequence& c : h.cases) {
            calls += ", " + std::to_string(c.calls.size());
            for (const std::vector<CValue>& call : c.calls)
                for (CValue v : call)
                    args += ", " + literal(v);
            // A case stores starts for the settable globals alone, so this index moves apart from
            // the position in globals.
            size_t settable = 0;
            for (const HarnessGlobal& g : globals) {
                if (!g.settable)
                    continue;
                const GlobalStart& start = c.globals[settable++];
                // A table fills all its slots even when it has no start, with LEFT in each;
                // otherwise the slots of the globals after it would shift.
                for (size_t e = 0; e < (g.table ? TABLE_START_VALUES : 1); ++e)
                    gl += start ? ", " + literal(startElement(*start, e)) : std::string(", LEFT");
            }
        }
        text += "static const long double args_" + std::to_string(f) + "[] = {" + args + "};\n";
        text += "static const long double globals_" + std::to_string(f) + "[] = {" + gl + "};\n";
        text += "static const int calls_" + std::to_string(f) + "[] = {" + calls + "};\n";
    }
    // start() copies the initial data and installs the handlers, so it must run before the first
    // case.
    text += "int main(void) {\n    start();\n";
    for (size_t f = 0; f < functions.size(); ++f) {
        const HarnessFunction& h = functions[f];
        const std::string n = std::to_string(f);
        // In the generated loop, at moves on before k does, because it needs the call count of the
        // case just run: with 2 parameters and 3 calls the next case begins at 6.
        const size_t parameters = h.function->parameters.size();
        // Cases of different lengths: each one's arguments follow the ones before.
        text += "    for (int k = 0, at = 0; k < " + std::to_string(h.cases.size()) + "; at += calls_" + n +
                "[1 + k] * " + std::to_string(parameters) + ", ++k)\n        run_case(model_check_call_" +
                h.function->name + ", args_" + n + " + 1 + at, globals_" + n + " + 1 + k * " +
                std::to_string(startWidth) + ", calls_" + n + "[1 + k], " + std::to_string(parameters) + ");\n";
    }
    // Closing the stream writes out what is still buffered.
    text += "    fclose(results);\n    return 0;\n}\n";
    return text;
}

} // namespace

// Returns an empty string when all outcomes were read, else the reason why not. Then
// outcomes[f][c] lists the calls of case c of function f, in the order of the input. A refusal or
// a failed build returns before outcomes is cleared and leaves it as it was.
std::string runCases(const std::string& source, const std::vector<HarnessGlobal>& globals,
                     const std::vector<HarnessFunction>& functions, const std::string& scratch,
                     std::vector<std::vector<std::vector<CaseOutcome>>>& outcomes) {
    TestSupport::writeFile(scratch + "/wrapped.c", source + wrappers(globals, functions));
    const ThirtyTwoBitRunner& runner = thirtyTwoBitRunner(scratch);
    if (!runner.refusal.empty())
        return runner.refusal;
    // A slower runner gets proportionally more time per call, so that its overhead does not turn
    // calls into too-long ones.
    TestSupport::writeFile(scratch + "/harness.c", harness(globals, functions, CASE_TIME_LIMIT_USEC * runner.slowdown));
    // The source's own main is renamed; the harness brings the one that runs. The sanitizer traps at the
    // first undefined operation, which ends the case's process with SIGILL.
    // The analysed programs run on a 32-bit target, whose long is as wide as an int; doubles are computed
    // in SSE registers, as IEEE doubles, not in the x87's wider ones.
    const std::vector<std::string> target = {"-m32", "-msse2", "-mfpmath=sse"};
    // These options go to the source and not to the harness: the harness defines
    // __sanitizer_cov_trace_pc, which would call itself if it were instrumented. Trapping needs no
    // sanitizer runtime at link time. float-cast-overflow is named because undefined does not
    // include it.
    const std::vector<std::string> sanitize = {"-fsanitize=undefined,float-cast-overflow",
                                               "-fsanitize-undefined-trap-on-error",
                                               "-fsanitize-coverage=trace-pc"};
    std::vector<std::string> compile = {"gcc", "-O0", "-w"};
    compile.insert(compile.end(), target.begin(), target.end());
    compile.insert(compile.end(), sanitize.begin(), sanitize.end());
    for (const std::string& a : {std::string("-Dmain=model_check_original_main"), std::string("-c"),
                                 std::string("-o"), scratch + "/wrapped.o", scratch + "/wrapped.c"})
        compile.push_back(a);
    TestSupport::RunResult built = TestSupport::runProgram(compile);
    // The new section names are valid C identifiers, for which the linker provides the __start_
    // and __stop_ symbols the harness uses. The harness's own variables stay in the ordinary
    // sections; otherwise restoring the source's data would also reset its counter and saved
    // copies.
    if (built.exitCode == 0)
        built = TestSupport::runProgram({"objcopy", "--rename-section", ".data=mc_data", "--rename-section",
                                         ".bss=mc_bss", scratch + "/wrapped.o", scratch + "/state.o"});
    // A step runs only after the one before succeeded, so built holds the messages of the step
    // that failed.
    if (built.exitCode == 0) {
        std::vector<std::string> link = {"gcc", "-O0", "-w"};
        link.insert(link.end(), target.begin(), target.end());
        // harness.c is compiled here for the same target, as long double and the pointers must
        // have the same layout on both sides of the calls.
        link.insert(link.end(), {"-o", scratch + "/harness", scratch + "/state.o", scratch + "/harness.c", "-lm"});
        built = TestSupport::runProgram(link);
    }
    if (built.exitCode != 0)
        return "the C harness does not build:\n" + built.err;
    std::vector<std::string> run = runner.prefix;
    run.push_back(scratch + "/harness");
    const TestSupport::RunResult ran = TestSupport::runProgram(run);
    std::istringstream lines(ran.out);
    outcomes.clear();
    // Reads the lines in the order main writes them: functions, their cases, then one line per
    // call up to end.
    for (const HarnessFunction& h : functions) {
        std::vector<std::vector<CaseOutcome>>& out = outcomes.emplace_back();
        for (size_t k = 0; k < h.cases.size(); ++k) {
            // May hold fewer entries than the case has calls: if the second of three calls
            // overflows, it gets one Ended and one Undefined.
            std::vector<CaseOutcome>& calls = out.emplace_back();
            for (std::string line;;) {
                // Output that stops before end means that the process itself ended too soon; its
                // exit status is the clue given.
                if (!std::getline(lines, line))
                    return "the C harness ended early (exit status " + std::to_string(ran.exitCode) + ")";
                if (line == "end")
                    break;
                CaseOutcome o;
                // The line ok 7 3 [ 1 2 ] is a result of 7, a scalar global of 3 and a table with
                // the elements 1 and 2.
                if (line.rfind("ok ", 0) == 0) {
                    o.kind = CaseOutcome::Kind::Ended;
                    std::istringstream values(line.substr(3));
                    // strtold reads what printf writes for infinities and NaNs; a stream does not.
                    std::string word;
                    values >> word;
                    o.result = std::strtold(word.c_str(), nullptr);
                    // A table's elements stand between "[" and "]".
                    while (values >> word) {
                        // Scalars and tables are stored alike: a scalar is a list with one
                        // element.
                        std::vector<CValue>& global = o.globals.emplace_back();
                        if (word != "[") {
                            global.push_back(std::strtold(word.c_str(), nullptr));
                            continue;
                        }
                        while (values >> word && word != "]")
                            global.push_back(std::strtold(word.c_str(), nullptr));
                    }
                    // A line cut short or with stray words yields another number of globals than
                    // was asked for.
                    if (o.globals.size() != globals.size())
                        return "the C harness wrote a broken line: " + line;
                } else if (line == "undefined") {
                    o.kind = CaseOutcome::Kind::Undefined;
                } else if (line == "too-long") {
                    o.kind = CaseOutcome::Kind::TooLong;
                } else {
                    // What is left, such as failed signal 11, is kept as text and the kind stays
                    // as it was constructed.
                    o.detail = line;
                }
                calls.push_back(o);
            }
        }
    }
    return "";
}
