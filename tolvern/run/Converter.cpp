#include "run/Converter.h"

#include "reading/CallBinding.h"
#include "conversion/Cancellation.h"
#include "CodePage.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramStems.h"
#include "reading/DiagramReadAhead.h"
#include "conversion/ElementModel.h"
#include "reading/FileScopeValues.h"
#include "rewrites/EnumeratorValues.h"
#include "InputFile.h"
#include "lowering/DiagramGroupLowering.h"
#include "lowering/LineGroupBuilder.h"
#include "writing/MdlSystemWriter.h"
#include "writing/MdlWriter.h"
#include "writing/ModelFileBuffer.h"
#include "fixup/ModelFixup.h"
#include "PathUtil.h"
#include "rewrites/RootStores.h"
#include "ReplacingFile.h"
#include "RewrittenFile.h"
#include "TerminationCleanup.h"
#include "TextFile.h"
#include "tree/RecursiveCalls.h"
#include "tree/StatementReading.h"
#include "tree/StatementTree.h"
#include "rewrites/WarnedCallers.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <unordered_set>

namespace {

struct DiagramFile {
    std::string path;       // as listed, for opening
    std::string systemName; // base name with its ending lower-cased
};

int openError(Console& console, const std::string& path) {
    console.say("\"" + path + "\" open error\n");
    return EXIT_OPEN_ERROR;
}

// Says why a list or diagram file was not read and returns the exit code; EXIT_DONE when it was read.
int inputFailure(Console& console, const std::string& path, InputFile::Status status,
                 const ConverterOptions& options) {
    switch (status) {
    case InputFile::Status::Read:
        return EXIT_DONE;
    case InputFile::Status::OpenFailed:
        return openError(console, path);
    case InputFile::Status::NotRegular:
        console.sayError("\"" + path + "\" is not a regular file\n");
        break;
    case InputFile::Status::TooLarge:
        console.sayError("\"" + path + "\" is larger than " + std::to_string(options.inputFileLimit) +
                    " bytes, the most a list or diagram file may hold\n");
        break;
    case InputFile::Status::ReadFailed:
        console.sayError("\"" + path + "\" read error\n");
        break;
    }
    return EXIT_OPEN_ERROR;
}

std::string lowerEnding(std::string name) {
    for (size_t i = name.size() >= 4 ? name.size() - 4 : 0; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z')
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

// `repeated` gets the system name of each diagram listed again, once per repetition.
std::vector<DiagramFile> diagramFiles(const std::string& folder, const std::string& list,
                                      std::vector<std::string>& repeated) {
    std::vector<DiagramFile> files;
    // A diagram is a system of the model under its name; listed again, it is read once.
    std::unordered_set<std::string> listed;
    // Every line is read whole, the last one too, with or without a final line feed.
    for (const std::string& line : TextFile::splitLines(list)) {
        const std::string name = lowerEnding(line);
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".svg") != 0)
            continue;
        DiagramFile file{PathUtil::join(folder, line), PathUtil::fileName(name)};
        if (!listed.insert(file.systemName).second) {
            repeated.push_back(file.systemName);
            continue;
        }
        files.push_back(std::move(file));
    }
    return files;
}

// The progress line, rewritten before each diagram file.
bool writeProgress(RewrittenFile& progress, size_t index, size_t total) {
    std::string text =
        "MDL変換処理を実行中です(" + std::to_string(index) + "/" + std::to_string(total) + ")\n";
    text = CodePage::utf8ToAnsi(text).value_or(text);
    return progress.write(text);
}

// Reads and applies every diagram file in list order. The reader, its thread and the buffers of its
// parses live only while the files are read: the model built from them is all that stays, and the writer
// needs the memory they held.
int readDiagrams(Conversion& model, StatementTree& tree, const std::vector<DiagramFile>& files,
                 const ConverterOptions& options) {
    Console& console = model.console;
    // A symbolic link planted under the fixed name is refused, never followed.
    RewrittenFile progress(options.progressFile, true);
    std::vector<std::string> paths;
    for (const DiagramFile& file : files)
        paths.push_back(file.path);
    DiagramReadAhead diagrams(std::move(paths), options.inputFileLimit, options.trace);
    // Each group read goes into the statement tree, then to its builder, as it closes.
    DiagramGroupLowering lowering;
    StatementReading reading(tree, lowering);
    for (size_t i = 0; i < files.size(); ++i) {
        console.say("\"" + files[i].path + "\" converting ... ");
        model.stopFile.check(console);
        if (!writeProgress(progress, i, files.size()))
            return openError(console, PathUtil::fileName(options.progressFile));
        DiagramReadAhead::File& file = diagrams.next();
        if (file.status != InputFile::Status::Read)
            return inputFailure(console, files[i].path, file.status, options);
        model.svg_file_no = static_cast<int32_t>(i + 1);
        file.parsed.applyTo(model, reading);
        model.appendElement(Element());
        console.say("done\n");
    }
    return EXIT_DONE;
}

int convert(Conversion& model, const std::vector<std::string>& arguments, const ConverterOptions& options) {
    const std::string& folder = arguments[0];
    const std::string& output = arguments[1];
    const std::string& listFile = arguments[2];

    Console& console = model.console;
    console.say("[tolvern version 1.0.23]\n");
    // What a killed run left beside the model goes now.
    ReplacingFile::removeLeftovers(output);
    InputFile::Result list = InputFile::read(listFile, options.inputFileLimit);
    if (list.status != InputFile::Status::Read)
        return inputFailure(console, listFile, list.status, options);

    std::vector<std::string> repeated;
    std::vector<DiagramFile> files = diagramFiles(folder, list.text, repeated);
    model.svg_file_total = static_cast<int32_t>(files.size());
    model.expectDiagrams(files.size());
    for (const DiagramFile& file : files)
        model.system_names.push_back(file.systemName);

    // The statements read, which the rewrites decide on; gone before the model is written, which needs the
    // memory.
    auto tree = std::make_unique<StatementTree>(model);
    if (const int code = readDiagrams(model, *tree, files, options); code != EXIT_DONE)
        return code;
    // The list and the paths it names are of no more use; for many diagrams they take megabytes.
    list = {};
    files = {};
    releaseDrawnSegments(model);

    {
        // Told once every diagram is read, when the source stems that name the functions are known.
        const DiagramStems stems(model);
        for (const std::string& diagram : repeated)
            console.warnAbout(diagram, functionOfDiagram(diagram, stems.of(diagram)),
                              "the diagram is listed more than once in the list file; it is read once");

        readFileScopeValues(model, folder, stems.sources(), options.inputFileLimit);
        buildEnumeratorValues(model, folder, stems.sources(), options.inputFileLimit);
        bindCallSubsystems(model, stems);
    }
    // The passes after reading find blocks by node only now and then: the look-ups by node and link go
    // before the passes add to the model, as the run holds the most memory at their end.
    model.forgetNodesAndLinks();
    modifyModel(model, *tree);
    tree.reset();
    gatherRootStores(model);

    // The model replaces an earlier one only once it is complete; a cancel or a failure leaves that as it
    // was.
    ReplacingFile modelFile(output);
    if (!modelFile.open())
        return openError(console, output);
    // Interrupted or terminated, the run takes its half-written model with it.
    struct RemovedOnTermination {
        explicit RemovedOnTermination(const std::string& path) {
            TerminationCleanup::removeOnTermination(path);
        }
        ~RemovedOnTermination() { TerminationCleanup::forget(); }
    } removedOnTermination(modelFile.temporaryPath());
    ModelFileBuffer buffer(modelFile);
    std::ostream text(&buffer);
    const size_t elementLimit = std::max(options.elementLimit, options.expansionLimit * model.elements.size());
    try {
        console.say("printing ... ");
        {
            // Both the check for recursive calls and the writer nest the systems from the top ones, a walk
            // of every element made once here; neither adds a subsystem.
            const std::vector<bool> topLevel = model.topLevelSystems();
            // Before the model is written, which holds no recursion.
            warnRecursiveCalls(model, topLevel, elementLimit);
            writeModel(model, topLevel, text, creationDate(options.clock()), elementLimit);
        }
        console.say("done\n");
        // After the writer's own warnings, which name functions too.
        warnCallersOfWarned(model);
    } catch (const ModelTooLarge& tooLarge) {
        console.sayError("\n\"" + output + "\" not written: the diagrams expand to more than " +
                    std::to_string(tooLarge.limit) + " model elements\n");
        return EXIT_OPEN_ERROR;
    }
    if (!buffer.flushAll() || !modelFile.commit()) {
        console.sayError("\"" + output + "\" write error\n");
        return EXIT_OPEN_ERROR;
    }
    return EXIT_DONE;
}

} // namespace

int runConverter(const std::vector<std::string>& arguments, const ConverterOptions& options) {
    std::unique_ptr<Conversion> owned = std::make_unique<Conversion>();
    struct KeptOnReturn {
        std::unique_ptr<Conversion>& model;
        Conversion** keptModel;
        ~KeptOnReturn() {
            if (keptModel)
                *keptModel = model.release();
        }
    } keptOnReturn{owned, options.keptModel};
    Conversion& model = *owned;
    model.console = Console(*options.out, *options.err);
    if (arguments.size() < 3) {
        model.console.sayError("usage: tolvern [--no-trace] <svg folder> <output.mdl> <list file>\n");
        return EXIT_OPEN_ERROR;
    }
    model.stopFile = StopFile(options.stopFile);
    try {
        return convert(model, arguments, options);
    } catch (const Cancelled&) {
        // Nothing was written over the model file; a previous model stays as it was.
        return EXIT_DONE;
    }
}
