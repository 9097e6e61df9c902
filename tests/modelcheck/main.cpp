// model-check --kelvane <program> --tolvern <program> <file.c>...: converts each C file as the workbench
// does (prepared with its comments kept, drawn by the analyser, converted into one model) and checks that
// the model of every function computes what the C computes. Ends with "N functions: A agree, W warned,
// D differ, U unchecked" and fails when a function differs without a warning, is unchecked, or a file could
// not be checked.
#include "ModelCheck.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The analyser and the converter on one file, in `out`; the failure text, or empty.
std::string convert(const std::string& kelvane, const std::string& tolvern, const fs::path& source,
                    const fs::path& out, ConvertedFile& converted) {
    const std::string model = "check";
    const fs::path folder = out / model;
    const fs::path svg = folder / "SVG";
    fs::create_directories(folder / "WORK");
    fs::create_directories(svg);
    const fs::path prepared = folder / "WORK" / source.filename();
    TestSupport::writeFile(folder / (model + ".bm"),
                           "[modelName]\nName=" + model + "\n[modelFolder]\nDir=" + out.string() +
                               "\n[Disp Format]\nFSimulink=off\n[branch off link]\npermition=on\n");
    const auto gcc = TestSupport::runProgram({"gcc", "-E", "-C", "-P", "-I", source.parent_path().string(),
                                              source.string(), "-o", prepared.string()});
    if (gcc.exitCode != 0)
        return "preparing it failed:\n" + gcc.err;
    const auto analysed =
        TestSupport::runProgram({kelvane, "-b", (folder / (model + ".bm")).string(), "ALL", "-p", "-n"}, out);
    if (!fs::exists(out / "__vandor_return.txt"))
        return "the analyser did not finish:\n" + analysed.out + analysed.err;
    std::vector<std::string> diagrams;
    for (const auto& entry : fs::directory_iterator(svg))
        diagrams.push_back(entry.path().filename().string());
    std::sort(diagrams.begin(), diagrams.end());
    std::string list;
    for (const std::string& d : diagrams)
        list += d + "\n";
    TestSupport::writeFile(out / "input_files", list);
    const auto converted_run = TestSupport::runProgram(
        {tolvern, svg.string(), (out / (model + ".mdl")).string(), "input_files"}, out);
    if (converted_run.exitCode != 0)
        return "the converter failed:\n" + converted_run.out;
    converted.source = TestSupport::readFile(prepared);
    converted.callList = TestSupport::readFile(folder / (model + ".txt"));
    converted.model = TestSupport::readFile(out / (model + ".mdl"));
    converted.warnings = converted_run.err;
    return "";
}

} // namespace

int main(int argc, char** argv) {
    std::string kelvane;
    std::string tolvern;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--kelvane" && i + 1 < argc)
            kelvane = argv[++i];
        else if (a == "--tolvern" && i + 1 < argc)
            tolvern = argv[++i];
        else
            files.push_back(a);
    }
    if (kelvane.empty() || tolvern.empty() || files.empty()) {
        std::cerr << "usage: model-check --kelvane <program> --tolvern <program> <file.c>...\n";
        return 2;
    }
    int agree = 0, warned = 0, differ = 0, unchecked = 0;
    bool failed = false;
    for (const std::string& file : files) {
        TestSupport::ScratchFolder scratch("model-check");
        ConvertedFile converted;
        const std::string failure = convert(kelvane, tolvern, fs::absolute(file), scratch.path(), converted);
        if (!failure.empty()) {
            std::cout << file << ": " << failure << "\n";
            failed = true;
            continue;
        }
        const ModelCheckReport report = checkConvertedFile(converted, scratch.path().string());
        std::cout << describe(report, file);
        failed = failed || !report.failure.empty();
        agree += report.agree;
        warned += report.warned;
        differ += report.differ;
        unchecked += report.unchecked;
    }
    std::cout << summaryLine(agree, warned, differ, unchecked) << std::endl;
    return differ > 0 || unchecked > 0 || failed ? 1 : 0;
}
