// Helpers of the converter's tests: temporary folders, files, running the real program, reading diagrams.
#pragma once

#include "conversion/DiagramGroupHandler.h"
#include "conversion/ElementModel.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <ostream>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    TestSupport::ScratchFolder folder_{"tolvern-test"};
    std::string path_ = folder_.path().string();
};

using TestSupport::fileExists;
using TestSupport::readFile;
using TestSupport::RunResult;
using TestSupport::writeFile;

// Runs the tolvern program in `folder` with a fixed clock (SOURCE_DATE_EPOCH, TZ=UTC).
RunResult runTolvern(const std::vector<std::string>& arguments, const std::string& folder);

// One model-building job as the workbench runs it, in the folder `out`: the C files of `sources` are
// prepared (preprocessed with their comments kept), the analyser `kelvane` draws every function, and the
// converter turns all the diagrams into `<out>/<model>.mdl`.
struct ModelJob {
    std::string failure;            // why the job stopped before the converter, empty when it got there
    std::vector<std::string> stems; // of the C files, which prefix their diagrams' names
    int kelvaneExit = -1;
    std::string callList;
    std::vector<std::string> diagrams;
    RunResult tolvern;
    std::string model;
};
ModelJob runModelJob(const std::string& kelvane, const std::string& sources, const std::string& model,
                     const std::string& out);

// A stream that drops whatever is written to it: the console of a conversion whose words a test does not
// look at.
std::ostream& discardedText();

// What the run hands the reader: the builders that lower each closed group of a diagram.
DiagramGroupHandler& groupLowering();

// Reads diagram texts as the files of one conversion; its console then drops what it is told.
Conversion readDiagrams(const std::vector<std::pair<std::string, std::string>>& files);
// The same into `model`, handing the closed groups to `handler` (a statement tree's reading, say).
void readDiagramsInto(Conversion& model, DiagramGroupHandler& handler,
                      const std::vector<std::pair<std::string, std::string>>& files);
// What the converter wrote on its two streams during the last readDiagrams.
const std::string& readerConsole();

// The model file of a conversion, after the fix-up pass.
std::string writtenModel(Conversion& conversion);
// The problems checkMdl finds in the model text; a parse failure is one problem.
std::vector<std::string> modelProblems(const std::string& model);
// The text of each block of the model whose DataStoreName is `name` and whose type is `type`, from its
// BlockType line to its closing brace, in the order of the file.
std::vector<std::string> blocksOf(const std::string& model, const std::string& type, const std::string& name);

// A node group with the given id, first child and texts, as the analyser draws it.
std::string nodeGroup(const std::string& id, const std::string& box, const std::vector<std::string>& texts);
// A link group with the given id and pieces (x1, y1, x2, y2); a branch starts with a junction dot.
std::string linkGroup(const std::string& id, const std::vector<Segment>& pieces, bool branch = false);

// Indices of the blocks whose type is `type`.
std::vector<size_t> blocksOfType(const Conversion& model, const std::string& type);
const Element* blockNamed(const Conversion& model, const std::string& name);
std::vector<const Element*> linesOf(const Conversion& model);

// The warning lines of the converter's standard error, without the parser's trace around them.
std::vector<std::string> warningLines(const std::string& err);
