// What the drawing of a run's diagrams shares: the options, the source file and function being drawn, the
// block whose grid is being filled, the layouts of the blocks being drawn, the element counter, the
// diagram file names the run has taken and the sink of the progress lines. The writer of the diagrams makes
// one from the options and hands it down through layout and drawing; nothing else holds this state.
#pragma once

#include "RWCString.h"
#include "common/DiagramOptions.h"
#include "common/ProgressSink.h"
#include "diagram/DiagramFileNames.h"

#include <memory>
#include <string>
#include <unordered_map>

struct BlockLayout;
class DiagramWriter;
class KoBlock;
class KoGrid;

class DrawingContext {
public:
    explicit DrawingContext(const DiagramOptions& options = {});
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    const DiagramOptions& options() const { return options_; }
    // The x of column 0: three cells for flowcharts, one in the Simulink format.
    int leftMargin() const { return leftMargin_; }

    // The path of the source file being drawn, without its extension. A file name holding "|" is refused
    // (false, with a message on standard error), since "|" separates the parts of an element id.
    bool setSourcePath(const RWCString& path);
    const RWCString& sourcePath() const { return sourcePath_; }
    // The part of the source path after its last separator: the file part of element ids.
    const std::string& sourceTag() const { return sourceTag_; }
    // Whether the source tag enters a document as it is, escaping aside, and the tag escaped for an
    // attribute value: every node's id holds it, so it is looked at once per file.
    bool sourceTagPassesAsIs() const { return sourceTagPassesAsIs_; }
    const std::string& sourceTagAttribute() const { return sourceTagAttribute_; }
    // Where the source file's diagrams go: the prefix of every diagram file name.
    const RWCString& outputPrefix() const { return outputPrefix_; }
    void setOutputPrefix(const RWCString& prefix) { outputPrefix_ = prefix; }
    // The file-name stem body-diagram links are named by.
    const RWCString& linkBase() const { return linkBase_; }
    void setLinkBase(const RWCString& base) { linkBase_ = base; }
    // Names the source path, link base and output prefix after the file, as the options place its
    // diagrams: beside the source, or in <model folder>/<model name>/SVG. False when the file name is
    // refused for element ids.
    bool beginFile(const std::string& fileName);

    // The function whose diagram is being written.
    const RWCString& functionName() const { return functionName_; }
    void setFunctionName(const RWCString& name) { functionName_ = name; }

    // The block whose grid the nodes being laid out are placed on; null outside a block's layout.
    KoBlock* currentBlock() const { return currentBlock_; }
    void setCurrentBlock(KoBlock* block) { currentBlock_ = block; }
    // The grid of the current block's layout; null outside a block's layout.
    KoGrid* currentGrid() const { return gridOf(currentBlock_); }

    // The layout of the block's diagram from its layout until it is released; null outside that time.
    BlockLayout* layoutOf(const KoBlock* block) const;
    KoGrid* gridOf(const KoBlock* block) const;
    // A new, empty layout for the block, in place of the one it had.
    BlockLayout& newLayout(const KoBlock& block);
    // Frees the block's layout: once its diagram is drawn nothing reads it, and a large model would
    // otherwise hold every function's grid to the end of the run.
    void releaseLayout(const KoBlock& block);

    // Numbers every name, link, box and connector; never restarted, so each number of a run is unique.
    int nextElementNumber() { return ++elementCounter_; }
    // `letter` and the next element number: the name of a box, link or connector.
    std::string nextElementName(char letter);

    // Names of the diagram a node draws its body into, made from the function being drawn and `number`.
    struct BodyDiagramNames {
        std::string linkTarget; // the xlink:href that opens the body diagram
        std::string filePath;   // where the body diagram is written
    };
    BodyDiagramNames bodyDiagramNames(int number);

    // The names of the diagrams this context has written, and of the files found where it writes them.
    DiagramFileNames& fileNames() { return fileNames_; }

    // Where finished diagrams are handed to be written in the background; none: each is written at once.
    DiagramWriter* diagramWriter() const { return diagramWriter_; }
    void setDiagramWriter(DiagramWriter* writer) { diagramWriter_ = writer; }

    // Where the drawing's progress lines go; nowhere until set.
    ProgressSink& progress() const { return *progress_; }
    void setProgress(ProgressSink& progress) { progress_ = &progress; }

private:
    NoProgress noProgress_;
    ProgressSink* progress_ = &noProgress_;
    DiagramOptions options_;
    int leftMargin_;
    RWCString sourcePath_;
    std::string sourceTag_;
    bool sourceTagPassesAsIs_;
    std::string sourceTagAttribute_;
    RWCString outputPrefix_;
    RWCString linkBase_;
    RWCString functionName_;
    KoBlock* currentBlock_ = nullptr;
    std::unordered_map<const KoBlock*, std::unique_ptr<BlockLayout>> layouts_;
    int elementCounter_ = 0;
    DiagramFileNames fileNames_;
    DiagramWriter* diagramWriter_ = nullptr;
};
