#include "driver/KoBaxMain.h"

#include "building/KoCallList.h"
#include "common/OutputProgress.h"
#include "common/RunContext.h"
#include "driver/CommandLine.h"
#include "driver/KoCompiler.h"
#include "driver/KoGenerator.h"
#include "driver/OptimisationPasses.h"
#include "driver/ProgressFiles.h"
#include "model/KoProgram.h"
#include "model/KoProject.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

// The model of the run that left it to the ending process, reachable from here until the end. Volatile:
// nothing reads it, and the compiler would drop the store, leaving the model unreachable for a leak check.
KoProgram* volatile modelLeftToProcessEnd = nullptr;

} // namespace

int KoBaxMain::parseArgs(int argc, const char* const* argv) {
    std::vector<std::string> arguments(argv, argv + argc);
    // A program started without even its own name still gets a usage text naming something.
    if (arguments.empty())
        arguments.emplace_back();
    std::optional<RunRequest> request = CommandLine::parse(arguments, std::cout, std::cerr);
    if (!request)
        return 1;
    apply(*request);
    return 0;
}

void KoBaxMain::usage(const char* program) {
    CommandLine::printUsage(program ? program : "", std::cout);
}

void KoBaxMain::apply(const RunRequest& request) {
    modelName_ = request.settings.modelName;
    modelFolder_ = request.settings.modelFolder;
    setFSimulink(request.settings.fSimulink);
    setBranchOffLink(request.settings.branchOffLink);
    fileList_ = request.files;
    passes_ = request.passes;
}

bool KoBaxMain::run() {
    ProgressFiles progress;
    progress.clearStage();
    RunContext context(std::cout, progress);
    context.diagramOptions = diagramOptions();
    auto model = std::make_unique<KoProgram>();
    KoProgram& program = *model;
    program.createBasicTypes();
    program.createVoidSignature();

    // A syntax error does not stop the run: the passes and every output still work on what was built.
    KoCallList callList;
    KoCompiler compiler(progress);
    KoProject* project = compiler.compileAll(program, fileList_, callList);

    reportOutputStage(progress, "ノルヴェテスト最適化中にエラーが発生しました。KoBaxMain-1", {});
    OptimisationPasses::run(program, passes_, context, std::cerr);
    std::cout << "Registry\n";

    KoGenerator::writeOptimizedSources(*project, context);
    reportOutputStage(progress, "ノルヴェテスト最適化処理完了しました。KoBaxMain-2", {});
    KoGenerator::writeSvg(*project, context);
    callList.write(context.diagramOptions);
    KoGenerator::writeFuncFile(program, context.diagramOptions);

    progress.clearStage();
    if (modelLeftToProcessEnd_)
        modelLeftToProcessEnd = model.release();
    return !compiler.failed();
}

DiagramOptions KoBaxMain::diagramOptions() const {
    DiagramOptions options;
    options.modelName = modelName_;
    options.modelFolder = modelFolder_;
    options.fSimulink = fSimulinkFlag_;
    options.branchOffLink = branchOffLinkFlag_;
    return options;
}
