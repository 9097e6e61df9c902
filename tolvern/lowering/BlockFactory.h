// The factories every builder makes its blocks, lines and annotations with: each builds one complete record
// with the sizes, types and defaults the model writer expects and appends it to the elements of `model`.
#pragma once

#include "conversion/BlockTypes.h"
#include "conversion/Element.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Conversion;

// Block factories; each returns the index of the new block. x and y are the block's left and top.
size_t addConstant(Conversion& model, const std::string& value, const SharedText& system, int32_t x,
                   int32_t y);
size_t addInOutport(Conversion& model, const std::string& blockType, const std::string& name,
                    const SharedText& system, int32_t x, int32_t y, int32_t portNumber);
size_t addDataStoreRW(Conversion& model, const std::string& blockType, const std::string& dataStoreName,
                      const SharedText& system, char nodeKind, int32_t nodeNo, int32_t srcLine, int32_t x,
                      int32_t y);
void addDataStoreMemory(Conversion& model, const std::string& variableName);
// A conversion to the model data type `dataType` ("int32", "uint8" ...), rounding toward zero and wrapping
// as C converts a value to an integer type.
size_t addDataTypeConversion(Conversion& model, const std::string& dataType, const SharedText& system,
                             int32_t x, int32_t y);
size_t addSumProduct(Conversion& model, const std::string& blockType, const SharedText& system,
                     const std::string& signs, int32_t x, int32_t y);
// A Bitwise Operator of the library computing `operatorName` ("AND", "OR", "XOR", "NOT").
size_t addBitwiseOperator(Conversion& model, const SharedText& system, const std::string& operatorName,
                          int32_t x, int32_t y);
size_t addSelector(Conversion& model, const SharedText& system, int32_t inputPortWidth, int32_t x, int32_t y,
                   int32_t width, int32_t height);
size_t addAssignment(Conversion& model, const SharedText& system, int32_t x, int32_t y, int32_t width,
                     int32_t height);
void addActionPort(Conversion& model, const SharedText& system, const std::string& actionType);
// A SubSystem that files its contents under `key`, the diagram of a body it holds; without one, under its
// own name, as a system the converter makes.
size_t addSubSystem(Conversion& model, const std::string& name, const SharedText& system,
                    const std::optional<std::string>& key, int32_t x, int32_t y, int32_t width,
                    int32_t height);
// A SubSystem of a system the converter makes under a key of its choosing.
size_t addMadeSubSystem(Conversion& model, const std::string& name, const SharedText& system,
                        const std::string& key, int32_t x, int32_t y, int32_t width, int32_t height);

void addAnnotation(Conversion& model, const std::string& text, int32_t x, int32_t y);

// Turns a record of `model`'s system that a builder is still filling into a SubSystem of that label, in
// place: a system the converter makes under the block's name.
void addGroupSubSystem(Conversion& model, const std::string& label, Element& record);

// Appends a line from block `source` to block `destination` with the given relative points.
size_t addLine(Conversion& model, size_t source, size_t destination, int32_t sourcePort,
               int32_t destinationPort, const std::vector<Point>& points = {});

// One line from the source's output, branching to each destination's input (block, port): a simulator
// takes a value used twice as one line with branches.
void addBranchingLine(Conversion& model, size_t source,
                      const std::vector<std::pair<size_t, int32_t>>& destinations);

// Adds input `port` of block `destination` to the ends of line `line`, which branches from then on.
void addBranch(Conversion& model, size_t line, size_t destination, int32_t port);

// Appends the opposite data-store block (read for write and back) of a block, moved sideways beside it.
void addDataStorePartner(Conversion& model, const Element& record);

// Whether no DataStoreMemory block serves the data store of `record` yet.
bool needsDataStoreMemory(Conversion& model, const Element& record);
// The data store name without a trailing "#" and number.
std::string dataStoreBaseName(const std::string& name);
// The same, as a view of `name`.
std::string_view dataStoreBaseView(std::string_view name);

// Builds, inside the subsystem that stands for the array element `model.elements[index]`, the blocks that
// read ("Outport") or write ("Inport") the element.
void buildIndexAccess(Conversion& model, size_t index, BlockType portKind);

// Appends a subsystem of its own for the array element `element` (`t[i]`) in `system`, the node's
// kind, number and line as given, its top left at (x, y), that reads ("Outport") or writes ("Inport") the
// element; its contents belong to `sourceFile`. Returns its position.
size_t addElementAccess(Conversion& model, const std::string& element, const SharedText& system,
                        const SharedText& sourceFile, char nodeKind, int32_t nodeNo, int32_t srcLine, int32_t x,
                        int32_t y, BlockType portKind);
