// Root of every node of the analyser's model: class identity, the node's box on the diagram grid and the
// data-flow links to and from it. The diagram stage lays the box out and draws it; the node only holds
// what that stage records on it.
#pragma once

#include "RWCString.h"
#include "RWTPtrDlist.h"
#include "model/KoClass.h"
#include "model/KoDiagramBox.h"

#include <ostream>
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
    virtual std::ostream& dump(std::ostream& os);
    // Calls the visitor's operation for the node's kind; a plain node has none.
    virtual void accept(KoVisitor&) {}
    // Appends the node's box text to the label and returns it.
    virtual RWCString& appendLabel(RWCString& label) { return label; }
    virtual int getLine() { return 0; }

    // Length of the box text plus 2.
    int labelLength();

    // What the diagram stage records on the node; the model itself never reads it.
    KoDiagramBox& box() { return box_; }
    const KoDiagramBox& box() const { return box_; }
    // Shorthands of the box fields the grid and the block diagram read and write.
    int x() const { return box_.x; }
    int y() const { return box_.y; }
    void setPosition(int x, int y) {
        box_.x = x;
        box_.y = y;
    }
    void setY(int y) { box_.y = y; }
    int column() const { return box_.column; }
    int row() const { return box_.row; }
    void setCell(int row, int column) {
        box_.row = row;
        box_.column = column;
    }
    int widthCells() const { return box_.widthCells; }
    int heightCells() const { return box_.heightCells; }
    void setCellSize(int width, int height) {
        box_.widthCells = width;
        box_.heightCells = height;
    }
    int pixelWidth() const { return box_.pixelWidth; }
    int pixelHeight() const { return box_.pixelHeight; }
    int splitX() const { return box_.splitX; }
    int offsetX() const { return box_.offsetX; }
    int offsetY() const { return box_.offsetY; }
    void setOffset(int x, int y) {
        box_.offsetX = x;
        box_.offsetY = y;
    }
    const KoLinkList& inputs() const { return box_.inputs; }
    const KoLinkList& outputs() const { return box_.outputs; }

    // The node's position in its program's list of nodes; only the list reads or writes it.
    KoInstanceSlot<KoObject> instanceSlot_;

private:
    KoProgram* program_;
    KoDiagramBox box_;
};
