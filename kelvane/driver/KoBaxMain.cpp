#include "driver/KoBaxMain.h"

#include "driver/CommandLine.h"
#include "diagram/DiagramGeometry.h"
#include "driver/KoCallList.h"
#include "driver/KoCompiler.h"
#include "model/KoDefProc.h"
#include "driver/KoGenerator.h"
#include "model/KoObject.h"
#include "model/KoType.h"
#include "driver/OptimisationPasses.h"
#include "driver/OutputProgress.h"
#include "TextFile.h"

#include <iostream>
#include <string>

namespace {

// The diagrams' C text is escaped only while they are written, also when writing them throws.
class XmlEscaping {
public:
    XmlEscaping() { KoObject::enableXmlEscape(); }
    ~XmlEscaping() { KoObject::disableXmlEscape(); }
    XmlEscaping(const XmlEscaping&) = delete;
    XmlEscaping& operator=(const XmlEscaping&) = delete;
};

} // namespace

KoBaxMain& KoBaxMain::instance() {
    static KoBaxMain* driver = new KoBaxMain;
    return *driver;
}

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

int KoBaxMain::run() {
    TextFile::removeFile(progressFileName);
    KoCompiler& compiler = KoCompiler::instance();
    KoGenerator& generator = KoGenerator::instance();
    KoType::createBasicTypes();
    KoDefProc::createVoidSignature();

    // A syntax error does not stop the run: the passes and every output still work on what was built.
    compiler.compileAll();

    reportOutputStage("ノルヴェテスト最適化中にエラーが発生しました。KoBaxMain-1", {});
    OptimisationPasses::run(passes_, std::cerr);
    std::cout << "Registry\n";

    int result = generator.writeOptimizedSources();
    reportOutputStage("ノルヴェテスト最適化処理完了しました。KoBaxMain-2", {});
    {
        XmlEscaping escaping;
        generator.writeSvg();
    }
    KoCallList::instance().write();
    generator.writeFuncFile();

    TextFile::removeFile(progressFileName);
    return result;
}

void KoBaxMain::setFSimulink(bool on) {
    fSimulinkFlag_ = on;
    DiagramGeometry::setLeftMargin(on ? DiagramGeometry::simulinkLeftMargin
                                      : DiagramGeometry::flowchartLeftMargin);
}

// The names are fixed, so a link planted in their place is refused rather than followed.
void KoBaxMain::writeProgress(std::string_view text) {
    TextFile::write(progressFileName, std::string(text) + "\n", TextFile::Mode::Truncate, true);
}

void KoBaxMain::writeDebugProgress(std::string_view text) {
    TextFile::write(debugProgressFileName, std::string(text) + "\n", TextFile::Mode::Append, true);
}
