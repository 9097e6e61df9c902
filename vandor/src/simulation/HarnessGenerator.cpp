/*
 * Builds, as one string, a C program that calls a function step by step and reports values.
 * generateHarness first checks names, types and numbers from the settings, prototype and variable
 * list, then appends includes, constants, locals, the step loop and the closing message in the
 * order the C compiler needs them. A refusal can still come while the constants and the source
 * name are written; the partial text is then dropped and only the error is returned. The later
 * stages rely on the earlier checks and do not repeat them.
 */
#include "simulation/HarnessGenerator.h"

#include "simulation/HarnessNumbers.h"
#include "simulation/SimVarList.h"

#include <cmath>
#include <cstdio>

namespace {

const char* const harnessPrefix = "__vandor_";

std::string format(const char* pattern, const std::string& a) {
    // The first call only measures. The extra character makes room for the terminating NUL, which
    // the resize drops again. `pattern` must hold exactly one %s.
    int length = std::snprintf(nullptr, 0, pattern, a.c_str());
    std::string out(size_t(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, a.c_str());
    out.resize(size_t(length));
    return out;
}

bool startsWith(const std::string& text, const char* start) {
    return text.rfind(start, 0) == 0;
}

// A type as the prototype list writes it: words of identifier characters, separated by blanks.
bool isPlainType(const std::string& type) {
    for (char c : type)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == ' ' || c == '\t'))
            return false;
    return true;
}

// The searches with a trailing blank catch the keyword after a qualifier, as in "const struct S".
bool isAggregateType(const std::string& type) {
    return startsWith(type, "struct") || startsWith(type, "union") ||
           type.find("struct ") != std::string::npos || type.find("union ") != std::string::npos;
}

// "void" (with qualifiers) or nothing at all: no value to read.
bool isVoidType(const std::string& type) {
    std::string rest;
    // The remaining words are joined without blanks: "const void" leaves "void", while "unsigned
    // int" leaves "unsignedint" and so counts as a value.
    for (size_t at = 0; at < type.size();) {
        size_t end = type.find_first_of(" \t", at);
        if (end == std::string::npos)
            end = type.size();
        std::string word = type.substr(at, end - at);
        if (!word.empty() && word != "const" && word != "volatile")
            rest += word;
        at = end + 1;
    }
    return rest.empty() || rest == "void";
}

std::string stars(int count) {
    return std::string(size_t(count > 0 ? count : 0), '*');
}

long power(long base, int exponent) {
    long out = 1;
    while (exponent-- > 0)
        out *= base;
    return out;
}

// The generator's C function: its text less the trailing "(x)"; nothing for "x" or shorter texts.
std::string generatorPrefix(const std::string& generator) {
    // "sin(x)" gives "sin". An empty result makes the generated assignment a plain parenthesised
    // expression.
    if (generator == "x" || generator.size() <= 3)
        return std::string();
    return generator.substr(0, generator.size() - 3);
}

HarnessText refuse(std::string message) {
    HarnessText out;
    out.error = std::move(message);
    return out;
}

} // namespace

bool isCIdentifier(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

std::string mainWrapperText(const std::string& mainFile) {
    // The rename covers just the included file, so its main does not collide with the harness's
    // own main at link time.
    return "#define main __vandor_main_1\n" + format("#include \"%s\"\n", mainFile) + "#undef main\n";
}

HarnessText generateHarness(const HarnessSettings& settings, const FuncProto& proto, const SimVarList& vars) {
    if (!isCIdentifier(settings.simFunction))
        return refuse(format("関数名「%s」はCの識別子ではありません。", settings.simFunction));
    // An interval of zero gives infinity or NaN here and is refused below; the defaults 10000 /
    // 100 give 100 steps.
    double steps = settings.simEnd / settings.simInterval;
    if (!std::isfinite(steps))
        return refuse("演算間隔と終了時間から演算回数が求められません。演算間隔を確かめてください。");

    // The prototype parser stores "f(void)" as one parameter named "void"; it must not become a
    // local or an argument.
    const bool hasVoidParam = !proto.params.empty() && proto.params[0].name == "void";
    std::vector<const FuncParam*> params;
    if (!hasVoidParam)
        for (const FuncParam& param : proto.params)
            params.push_back(&param);
    for (size_t i = 0; i < params.size(); ++i) {
        const FuncParam& param = *params[i];
        // "f()" arrives as one parameter with neither name nor type. It passes unchecked and later
        // produces an empty statement and an empty argument.
        bool emptyList = params.size() == 1 && param.name.IsEmpty() && param.type.IsEmpty();
        if (emptyList)
            continue;
        if (!isCIdentifier(param.name.str()) || startsWith(param.name.str(), harnessPrefix) ||
            !isPlainType(param.type.str()))
            return refuse("関数" + settings.simFunction + "の引数「" + param.type.str() + " " +
                          param.name.str() + "」には対応していません。");
        // Each pointer level multiplies the locals that stand behind the parameter (by 10 from three
        // levels on): past the limit they would fill megabytes of the harness's stack.
        if (param.depth > maxHarnessPointerDepth)
            return refuse("関数" + settings.simFunction + "の引数「" + param.name.str() + "」はポインタが" +
                          std::to_string(param.depth) + "段あり、シミュレーションできるのは" +
                          std::to_string(maxHarnessPointerDepth) + "段までです。");
    }
    // Null means the name is not a parameter; such a variable gets no type check here.
    auto findParam = [&params](const std::string& name) -> const FuncParam* {
        for (const FuncParam* param : params)
            if (param->name.str() == name)
                return param;
        return nullptr;
    };

    // Every variable name is pasted into compiled C: only identifiers (and the return value) pass.
    bool returnMonitored = false;
    for (int i = 0; i < vars.Count(); ++i) {
        const SimVar* var = vars.Get(i);
        const std::string& name = var->name.str();
        if (var->kind == SimVarReturn && name == "return") {
            if (var->isMonitor) {
                returnMonitored = true;
                if (!proto.Found())
                    return refuse(format("関数%sのプロトタイプが見つからないため、戻り値をモニタできません。",
                                         settings.simFunction));
                // The value is stored in a local of this type and then converted to double, which
                // rules out pointers, void and aggregates.
                if (proto.returnDepth > 0 || isVoidType(proto.returnType.str()) ||
                    isAggregateType(proto.returnType.str()) || !isPlainType(proto.returnType.str()))
                    return refuse(
                        format("関数%sの戻り値は数値ではないため、モニタできません。", settings.simFunction));
            }
            continue;
        }
        if (!isCIdentifier(name) || startsWith(name, harnessPrefix))
            return refuse(
                format("変数名「%s」はCの識別子ではないため、シミュレーションに使えません。", name));
        if (const FuncParam* param = findParam(name)) {
            // A pointer or aggregate parameter may stay in the list as long as it is neither
            // monitored nor an input.
            if (param->depth > 0 || isAggregateType(param->type.str()) || isVoidType(param->type.str())) {
                if (var->isMonitor)
                    return refuse(format("変数「%s」は数値ではないため、モニタできません。", name));
                if (var->isInput)
                    return refuse(format("変数「%s」は数値ではないため、入力データを与えられません。", name));
            }
        }
        if (var->isInput) {
            const std::string prefix = generatorPrefix(var->generator.str());
            if (!prefix.empty() && !isCIdentifier(prefix))
                return refuse(format("入力データ「%s」の関数が正しくありません。", name));
            // The step loop below dereferences both literals without testing them, so non-finite
            // numbers have to be refused here.
            if (!floatingLiteral(var->increment) || !floatingLiteral(var->initialValue))
                return refuse(format("入力データ「%s」の初期値または増加量が数値ではありません。", name));
        }
    }

    std::string out;
    out += "#define main __vandor_main_1\n";
    out += "#include \"__vandor_constdata.hmain\"\n";
    out += "\n";
    for (const HarnessConstant& constant : settings.constants) {
        // The first character is the sign mark and not part of the macro name. An empty macroName
        // gives an empty macro, which is refused before macroName[0] is read.
        const std::string macro = constant.macroName.empty() ? std::string() : constant.macroName.substr(1);
        if (!isCIdentifier(macro))
            return refuse(format("定数名「%s」はCの識別子ではありません。", constant.macroName));
        // With a mark other than 'p' the macro holds the negated value: a block showing -5 defines
        // the macro as 5. An integer macro must stay an integer literal where possible, since 7/2
        // and 7.0/2 differ in C.
        double value = constant.macroName[0] == 'p' ? constant.value : -constant.value;
        // The constant extraction names integer literals __vandor_ci..., floating ones __vandor_cf....
        auto literal =
            startsWith(macro, "__vandor_ci") ? integerOrFloatingLiteral(value) : floatingLiteral(value);
        if (!literal)
            return refuse(format("定数「%s」の値が数値ではありません。", macro));
        // C does not allow a macro to be redefined with a different value, whereas #undef of an
        // unknown name has no effect.
        out += "#undef " + macro + "\n";
        out += "#define " + macro + " " + *literal + "\n";
    }
    out += "\n";
    // A quote or line break would end the #include string early. Backslashes are refused too, so
    // the name cannot contain a Windows folder path.
    if (settings.baseFile.find_first_of("\"\n\r\\") != std::string::npos)
        return refuse(format("ファイル名「%s」には使えない文字があります。", settings.baseFile));
    out += format("#include \"%sconst\"\n", settings.baseFile);
    out += "#include <windows.h>\n#include <stdio.h>\n#include <math.h>\n";
    out += "#undef main\n\n";
    // The rename of main is off at this point, so a prototype of the user's main would clash with
    // the harness's main. The rename returns inside the body, where a call to main must reach the
    // user's function.
    if (settings.simFunction != "main") {
        out += settings.prototypeLine + "\n";
    }
    // The harness's own names all start with __vandor_, so that they never meet the user's (argc, argv).
    out += "int main(void)\n{\n#define main __vandor_main_1\n";
    out += "\tDWORD __vandor_dwID;\n\tint __vandor_i;\n\tHANDLE __vandor_ms;\n";
    if (returnMonitored)
        out += "\t" + proto.returnType.str() + stars(proto.returnDepth) + " __vandor_return;\n";

    // Parameters become locals of their own names, zeroed so that the function never reads an undefined
    // value (main gets argc 0). A pointer parameter gets an array; deeper pointers get tables of row
    // pointers into one block, so that the function receives a real T** (T***...).
    std::string links;
    for (size_t i = 0; i < params.size(); ++i) {
        const FuncParam& param = *params[i];
        const std::string& type = param.type.str();
        // C has no arrays of void, so the storage behind a void pointer is bytes; the row pointers
        // keep the void type.
        const std::string storageType = isVoidType(type) && !type.empty() ? "unsigned char" : type;
        const std::string& name = param.name.str();
        if (param.depth <= 0) {
            // "= {0}" initialises scalars and structs alike; an empty parameter has nothing to
            // initialise.
            const bool emptyList = name.empty() && type.empty();
            out += "\t" + type + " " + name + (emptyList ? "" : " = {0}") + ";\n";
        } else if (param.depth == 1) {
            out += "\t" + storageType + " " + name + "[1000] = {0};\n";
        } else {
            // For "int **a" as first parameter, the block __vandor_p0_0 has 100 * 100 = 10000 ints
            // and a has 100 pointers, a[i] pointing at element i * 100. Three levels use 10 rows
            // each: 1000 values, 100 pointers, then 10.
            const int depth = param.depth;
            const long rows = depth == 2 ? 100 : 10;
            auto level = [&](int k) {
                return k == depth - 1 ? name : "__vandor_p" + std::to_string(i) + "_" + std::to_string(k);
            };
            out +=
                "\t" + storageType + " " + level(0) + "[" + std::to_string(power(rows, depth)) + "] = {0};\n";
            for (int k = 1; k < depth; ++k) {
                const long count = power(rows, depth - k);
                out += "\t" + type + " " + stars(k) + level(k) + "[" + std::to_string(count) + "];\n";
                links += "\tfor(__vandor_i=0; __vandor_i < " + std::to_string(count) + "; __vandor_i++)\n";
                links += "\t\t" + level(k) + "[__vandor_i] = &" + level(k - 1) + "[__vandor_i*" +
                         std::to_string(rows) + "];\n";
            }
        }
    }
    // The linking loops are statements, so they follow the declarations of all parameters, as C89
    // requires within a block. They run once, before the step loop, so data the function writes
    // through a pointer lasts into the next step.
    out += links;

    // Backslashes are escaped twice, once for this literal and once for the generated C: eight
    // here are two at run time.
    out += "\t__vandor_ms = CreateFile(\"\\\\\\\\.\\\\mailslot\\\\vandor\\\\sim\", GENERIC_WRITE, "
           "FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);\n";
    out += "\tif(__vandor_ms == INVALID_HANDLE_VALUE)\n\t{\n";
    out += "\t\tMessageBox(NULL, \"失敗\", \"メールスロット\", MB_OK);\n";
    out += "\t}\n\telse\n\t{\n";
    char bound[64];
    // The bound stays a floating number that the int counter is compared with: 2.5 steps give
    // three calls, for 0, 1 and 2.
    std::snprintf(bound, sizeof bound, "%f", steps);
    out += std::string("\tfor(__vandor_i=0; __vandor_i < ") + bound + "; __vandor_i++)\n\t{\n";
    for (int i = 0; i < vars.Count(); ++i) {
        const SimVar* var = vars.Get(i);
        if (!var->isInput)
            continue;
        // A return value cannot be set, so its input block stays empty.
        if (var->kind == SimVarReturn) {
            out += "\t\t{\n\t}\n";
            continue;
        }
        out += "\t\t{\n";
        // With "sin(x)", increment 0.1 and initial value 0, the line assigns
        // sin(0.1*__vandor_i+0.0), so step 0 uses the initial value.
        out += "\t\t\t" + var->name.str() + " = " + generatorPrefix(var->generator.str()) + "(" +
               *floatingLiteral(var->increment) + "*__vandor_i+" + *floatingLiteral(var->initialValue) +
               ");\n";
        out += "\t\t}\n";
    }
    // The assignment is left open, and the call on the next line completes it.
    if (returnMonitored)
        out += "\t\t__vandor_return =\n";
    out += "\t\t" + settings.simFunction + "(";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            out += ",";
        out += params[i]->name.str();
    }
    out += ");\n";
    for (int i = 0; i < vars.Count(); ++i) {
        const SimVar* var = vars.Get(i);
        if (!var->isMonitor)
            continue;
        // A parameter is passed by value, so monitoring one reports the harness's local and not
        // what the function did to its copy.
        const std::string value = var->kind == SimVarReturn ? "__vandor_return" : var->name.str();
        out += "\t\t{\n";
        out += "\t\t\tchar __vandor_m[4096];\n";
        out += "\t\t\tDWORD __vandor_nWriteByte;\n";
        out += "\t\t\tdouble __vandor_tempValue;\n";
        out += "\t\t\t__vandor_tempValue = " + value + ";\n";
        out += "\t\t\tsprintf(__vandor_m, \"%s,%f\", \"" + var->name.str() + "\", __vandor_tempValue);\n";
        // The length includes the terminating NUL, as does the 4 sent with "end".
        out += "\t\t\tWriteFile( __vandor_ms , __vandor_m, (DWORD)strlen( __vandor_m ) + 1, "
               "&__vandor_nWriteByte, "
               "NULL );\n";
        out += "\t\t}\n";
    }
    // The first brace closes the step loop. The new block lets a variable be declared after
    // statements, and it lies in the else branch, so "end" is sent only if the mailslot was
    // opened.
    out += "\t}\n\t{\n\tDWORD __vandor_nWriteByte2;\n";
    out += "\tWriteFile( __vandor_ms , \"end\", 4, &__vandor_nWriteByte2, NULL );\n";
    out += "\tCloseHandle(__vandor_ms);\n\t}\n\t}\n\n\treturn(0);\n#undef main\n}\n";

    HarnessText result;
    result.ok = true;
    result.text = std::move(out);
    return result;
}
