// The diagrams of a run: one SVG document per function with a body, in the order of the files and of
// their definitions.
#pragma once

struct DiagramOptions;
class DrawingContext;
class KoFile;
class KoProject;
class ProgressSink;

// Draws every file of the project with the context and its options, which the project then keeps as the
// options of its outputs.
void writeProgramDiagrams(KoProject& project, DrawingContext& context);
// The same with a context of its own made from the options, reporting to `progress`.
void writeProgramDiagrams(KoProject& project, const DiagramOptions& options, ProgressSink& progress);
// One document per function with a body, named by the context's output prefix, "_", the function and
// ".svg".
void writeFileDiagrams(KoFile& file, DrawingContext& context);
