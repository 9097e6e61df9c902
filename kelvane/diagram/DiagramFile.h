// One diagram file: created (or emptied), filled with the whole document in one write and closed, when its
// document is done, on the run's diagram writer's thread when there is one. The run takes the file's name
// in its record of names (DiagramFileNames) when it chooses it, so nothing needs the file on disk while the
// document is drawn, and the drawing never waits for the file system to create a file: creating some ten
// thousand files is a large part of a run.
#pragma once

#include "diagram/DiagramText.h"

#include <string>

class DiagramWriter;

// Writes `text` into the file at `path`: at once without a writer, else handed to `writer`, which reports
// a file it could not create or write when it is waited for. False when, written at once, the file could
// not be created or written completely.
bool writeDiagramFile(std::string path, DiagramText text, DiagramWriter* writer);
