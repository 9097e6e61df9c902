// Opening a drawing file into the application's document. The file is read into a document of its own,
// which replaces the application's drawing only once the whole file was read: a broken or missing file
// leaves the drawing on the screen, edits included, as it was.
#pragma once

#include "editor/SvgDocumentReader.h"

#include <string>

class CLumasetApp;

// The reader's options for the application: its language, the desktop's colours and the simulation marks
// kept per drawing; zoom and rotateMode are the view's and the main frame's.
SvgReadOptions DiagramFileReader_options(CLumasetApp& app, int zoom, bool rotateMode);

// Reads path and makes it the application's drawing: primitives, canvas size and constant blocks; the
// undo history is emptied. A reader error is passed on (as Except3_Error) with the application's drawing,
// its history and its constant blocks untouched.
void DiagramFileReader_read(CLumasetApp& app, const std::string& path, SvgReadOptions options);
