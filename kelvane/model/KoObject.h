// Root of every node of the analyser's model: class identity, the node's box on the diagram grid and the
// data-flow links to and from it. The diagram stage lays the box out and draws it; the node only finds
// what that stage records on it, in a box the program keeps for as long as the stage needs it.
#pragma once

#include "RWCString.h"
#include "RWTPtrDlist.h"
#include "model/KoClass.h"
#include "model/KoDiagramBox.h"
#include "model/KoDiagramBoxes.h"
#include "model/KoProgram.h"
#include "model/SourceText.h"

#include <string>
#include <string_view>

class KoLink;
class KoProgram;
class KoVisitor;

class KoObject {
public:
    static constexpr std::string_view staticClassName = "KoObject";

    // The node belongs to `program` from its making to its end.
    explicit KoObject(KoProgram& program);
    // A copy starts as a fresh node of the same program: no name, no links, no grid position, no box size.
    KoObject(const KoObject& other);
    KoObject& operator=(const KoObject&) = delete;
    virtual ~KoObject();

    // The program the node belongs to. While it frees its nodes (program().tearingDown()), a destructor
    // returns before it touches another node.
    KoProgram& program() const { return *program_; }

    // Nodes are equal only when they are the same object.
    bool operator==(const KoObject& other) const { return this == &other; }

    virtual std::string_view className() const { return staticClassName; }
    static constexpr KoKindSet staticKinds = KoKindSet().with(KoKind::KoObject);
    virtual KoKind kind() const { return KoKind::KoObject; }
    // Whether the node is of the kind or derives from it (below its family base); see model/KoKind.h.
    virtual bool hasKind(KoKind kind) const { return staticKinds.contains(kind); }
    virtual SourceText& dump(SourceText& os);
    // Calls the visitor's operation for the node's kind; a plain node has none.
    virtual void accept(KoVisitor&) {}
    // Appends the node's box text to the label and returns it.
    virtual RWCString& appendLabel(RWCString& label) { return label; }
    virtual int getLine() { return 0; }

    // Length of the box text plus 2.
    int labelLength();

    // What the diagram stage records on the node; the model itself never reads it. Writing makes the box
    // (the program keeps it until the stage releases its boxes); a node without one reads an empty box.
    KoDiagramBox& box() {
        if (!hasBox()) [[unlikely]]
            makeBox();
        return *box_;
    }
    const KoDiagramBox& box() const { return hasBox() ? *box_ : emptyBox; }
    // Shorthands of the box fields the grid and the block diagram read and write.
    int x() const { return box().x; }
    int y() const { return box().y; }
    void setPosition(int x, int y) {
        box().x = x;
        box().y = y;
    }
    void setY(int y) { box().y = y; }
    int column() const { return box().column; }
    int row() const { return box().row; }
    void setCell(int row, int column) {
        box().row = row;
        box().column = column;
    }
    int widthCells() const { return box().widthCells; }
    int heightCells() const { return box().heightCells; }
    void setCellSize(int width, int height) {
        box().widthCells = width;
        box().heightCells = height;
    }
    int pixelWidth() const { return box().pixelWidth; }
    int pixelHeight() const { return box().pixelHeight; }
    int splitX() const { return box().splitX; }
    int offsetX() const { return box().offsetX; }
    int offsetY() const { return box().offsetY; }
    void setOffset(int x, int y) {
        box().offsetX = x;
        box().offsetY = y;
    }
    const KoLinkList& inputs() const { return box().inputs; }
    const KoLinkList& outputs() const { return box().outputs; }

    // The node's position in its program's list of nodes; only the list reads or writes it.
    KoInstanceSlot<KoObject> instanceSlot_;

private:
    bool hasBox() const { return box_ && boxGeneration_ == program_->diagramBoxes().generation(); }
    void makeBox();
    static const KoDiagramBox emptyBox;

    KoProgram* program_;
    KoDiagramBox* box_ = nullptr; // kept by the program's boxes; current only in their generation
    unsigned boxGeneration_ = 0;
};
