// Root of every node of the analyser's model: class identity, the node's name and element id, its box on
// the diagram grid and the data-flow links to and from it.
#pragma once

#include "RWCString.h"
#include "RWTPtrDlist.h"
#include "diagram/DrawingContext.h"
#include "diagram/SvgWriter.h"
#include "model/KoClass.h"
#include "model/KoLinkList.h"

#include <ostream>
#include <string>
#include <string_view>

class KoLink;
class KoProgram;

class KoObject {
public:
    static constexpr std::string_view staticClassName = "KoObject";

    // The node belongs to the current program (KoProgram::Scope).
    KoObject();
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
    virtual bool isA(std::string_view name) const { return name == staticClassName; }
    // Writes the node's SVG elements; a plain node writes nothing.
    virtual SvgWriter& drawSvg(SvgWriter& os) { return os; }
    virtual std::ostream& dump(std::ostream& os);
    // Sizes and names the node, connects its operands and places it on the current block's grid.
    virtual void layout(DrawingContext&) {}
    virtual SvgWriter& drawLinks(SvgWriter& os) { return os; }
    virtual void placeOnGrid(DrawingContext& context);
    // Appends the node's box text to the label and returns it.
    virtual RWCString& appendLabel(RWCString& label) { return label; }
    virtual int getLine() { return 0; }
    // The node name ("S" and a number unless a class names its nodes otherwise), assigned on first call.
    virtual const RWCString& getName(DrawingContext& context);
    // The node a statement's flow-line connector points to, or null.
    virtual KoObject* diagramNode();

    // Creates a data-flow link from `from` to `to`; called on the target.
    void connect(DrawingContext& context, KoObject* from, KoObject* to);
    // The node's element id: name, port counts and position, then "|", the source file and "|", the line.
    RWCString getId(DrawingContext& context);

    // Length of the box text plus 2.
    int labelLength();
    // Derives the cell size, the split of a two-part box and the pixel size from the label fields.
    void computeSize();
    // The caption under the box: the class name without its two-letter prefix.
    SvgWriter& drawCaption(SvgWriter& os);
    SvgWriter& drawText(SvgWriter& os, std::string_view text);

    using BodyDiagramNames = DrawingContext::BodyDiagramNames;
    // A path ending in ".svg" whose file exists becomes stem_1.svg, stem_2.svg ... (the first free one).
    static std::string& uniqueSvgPath(std::string& path);
    // The same, asking a run's record of the names it has taken instead of the file system.
    static std::string& uniqueSvgPath(std::string& path, DiagramFileNames& names);
    // Makes `name` unique among the diagrams in the options' model folder and leaves it as a bare file name.
    static std::string& subDiagramPath(std::string& name, const DiagramOptions& options);

    // Diagram fields, read and written by the grid and the block diagram.
    int x() const { return x_; }
    int y() const { return y_; }
    void setPosition(int x, int y) {
        x_ = x;
        y_ = y;
    }
    void setY(int y) { y_ = y; }
    int column() const { return column_; }
    int row() const { return row_; }
    void setCell(int row, int column) {
        row_ = row;
        column_ = column;
    }
    int widthCells() const { return widthCells_; }
    int heightCells() const { return heightCells_; }
    void setCellSize(int width, int height) {
        widthCells_ = width;
        heightCells_ = height;
    }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    int splitX() const { return splitX_; }
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }
    void setOffset(int x, int y) {
        offsetX_ = x;
        offsetY_ = y;
    }
    const KoLinkList& inputs() const { return inputs_; }
    const KoLinkList& outputs() const { return outputs_; }

    // The node's position in its program's list of nodes; only the list reads or writes it.
    KoInstanceSlot<KoObject> instanceSlot_;

private:
    KoProgram* program_;

protected:
    RWCString name_; // the node name, empty until getName
    int x_ = 0;      // pixel position of the node's grid cell
    int y_ = 0;
    int column_ = 0;
    int row_ = 0;
    KoLinkList inputs_;  // links ending here, in connection order; the program owns them
    KoLinkList outputs_; // links starting here
    int widthCells_ = 0;
    int heightCells_ = 0;
    int labelLen_ = 0;
    int labelParts_ = 1; // 2 for a box split into two parts side by side
    int firstPartLen_ = 0;
    int secondPartLen_ = 0;
    int splitX_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    int offsetX_ = 0; // how far the row adjustment moved the node
    int offsetY_ = 0;
};
