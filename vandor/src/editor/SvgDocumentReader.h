// Reads an SVG drawing into the document: the drawings the editor writes and the analyser's diagrams.
// Only a fixed set of elements is known; each becomes one primitive, g elements become groups chosen by
// the first letter of their id, the short lines and circles that draw arrow heads and end dots become end
// shapes of their line, and a group of horizontal and vertical lines becomes one cornered line. XML
// comments (the analyser's declarations among them) go, as they stand, into the label of the next kept
// top-level group (the last one for comments behind it), so that the writer puts them back before it.
#pragma once

#include "InputFile.h"
#include "editor/Painter.h"

#include <cstddef>

#include <functional>
#include <string>
#include <vector>

class DrawingDocument;
class FuncDataList;
class GroupPrim;

struct SvgReadOptions {
    bool japanese = false;
    Color windowTextColour = 0x000000; // the stroke colour before any element sets one
    Color buttonFaceColour = 0xF0F0F0; // the fill colour before any element sets one
    // Marks kept for drawing files; null when there is no simulation data.
    const FuncDataList* funcDataList = nullptr;
    int zoom = 100;          // the view's zoom, for finding what a mark wire starts on
    bool rotateMode = false; // the main frame's rotate mode, likewise
    // Receives the constant blocks of the drawing; null when nobody collects them.
    std::vector<GroupPrim*>* constantBlocks = nullptr;
    // Shows the format message before the format error unwinds; null shows nothing.
    std::function<void(const std::string&)> showFormatMessage;
};

// Coordinates, sizes and widths are clamped to +-this when read.
inline constexpr int SvgDocumentReader_numberLimit = 1000000;

// The largest drawing file read: many times an analyser diagram, and still read within seconds.
inline constexpr size_t SvgDocumentReader_sizeLimit = size_t(64) << 20;

// Replaces the document with the file's drawing, links the analyser's groups and restores the marks
// stored for path. A missing file, and a path that is no regular file of at most
// SvgDocumentReader_sizeLimit bytes, report FileX_Err_CannotReadOpen (with SvgDocumentReader_openMessage)
// before anything changes; unsupported content reports CLumasetApp_Err_Format (the primitives read so far
// stay).
void SvgDocumentReader_read(DrawingDocument& document, const std::string& path,
                            const SvgReadOptions& options);

// Why path cannot be opened, in the chosen language.
std::string SvgDocumentReader_openMessage(const std::string& path, InputFile::Status status, bool japanese);

// The format message in the chosen language.
std::string SvgDocumentReader_formatMessage(bool japanese);

// "&lt;" becomes "<", then "&gt;" ">", then "&amp;" "&"; "&quot;" and "&apos;" become their characters
// first, as the writer escapes attribute values with them.
std::string XmlUnescape(std::string_view text);
