// The records of the diagram group being read, the reader's actions that fill them, the parser of the
// element ids and the hand-over of a closed group to the handler the run gives the reader.
#pragma once

#include "conversion/TagRecord.h"

#include <string_view>

class Conversion;
class DiagramGroupHandler;

// The parser's actions, filling the records of `model`'s current group and handing a closed group and the
// declare comments to `handler`.
void startElement(Conversion& model, std::string_view name);
void setAttribute(Conversion& model, std::string_view name, std::string_view value);
void setElementText(Conversion& model, std::string_view text);
void openElement(Conversion& model, std::string_view name);
void closeEmptyElement(Conversion& model);
void closeElement(Conversion& model, DiagramGroupHandler& handler, std::string_view name);
void handleComment(Conversion& model, DiagramGroupHandler& handler, std::string_view text);

// Fills the id fields of `record` from a node or link element id.
void parseElementId(TagRecord& record, std::string_view id);
